/*
 * Supplies what a betting table needs to play Lieng: the deal, the comparison of two seats, the
 * extra finish fields and the bots' test for a strong hand. deal() hands out cards, informs the
 * user, posts the antes and gives the first turn; the ranking itself is left to the rules.
 */
#include "LiengTable.h"

#include "DemoWire.h"
#include "LiengRules.h"

namespace devserver {

using namespace wire;

void LiengTable::deal(Time now) {
    const Codes deck = shuffled(52);
    const int n = seatCount();
    // A random seat deals the first hand, then the deal moves on by one and wraps after the last
    // seat.
    dealerSeat = dealerSeat < 0 ? static_cast<int>(rng()() % static_cast<std::uint32_t>(n)) : (dealerSeat + 1) % n;
    firstSeat = dealerSeat;
    // Seat 2, for example, takes deck positions 6 to 8.
    for (int i = 0; i < n; ++i) at(i).cards = Codes(deck.begin() + 3 * i, deck.begin() + 3 * i + 3);
    note("deal", "hand " + std::to_string(handsDealt()) + ", " + nameOf(user) + ": " + joined(at(user).cards) + "; " +
                     nameOf(dealerSeat) + " deals and opens");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        text(w, codesText(at(user).cards));
        key(w, "Dealer");
        text(w, nameOf(dealerSeat));
    }));
    for (int i = 0; i < n; ++i) post(i, config.stake);
    raiseTop(config.stake);
    const int first = nextToAct((dealerSeat + n - 1) % n);  // the dealer, unless the ante took all its gold
    if (first < 0) return runOut(now);
    giveTurn(first, now);
}

bool LiengTable::loses(int a, int b) const {
    return lieng::rank(at(a).cards) < lieng::rank(at(b).cards);
}

bool LiengTable::ties(int a, int b) const {
    return lieng::rank(at(a).cards) == lieng::rank(at(b).cards);
}

void LiengTable::writeResult(Writer& out, int seat, bool showdown, bool) const {
    key(out, "ArrCard");
    // A folded seat's cards stay hidden even at a showdown.
    codes(out, showdown && !at(seat).folded ? at(seat).cards : Codes{});
    key(out, "ArrWin");
    codes(out, {});
}

bool LiengTable::strong(int seat) const {
    return lieng::worthARaise(at(seat).cards);
}

std::string LiengTable::dealer() const {
    return dealerSeat < 0 ? "" : nameOf(dealerSeat);
}

}  // namespace devserver
