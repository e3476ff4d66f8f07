/*
 * Fills in the 9K steps of a hand whose betting BettingTable runs. Each seat gets its three cards
 * at the deal, and `street` decides how many known() lets out, both to the user's "lc" and to the
 * bots' raise test. Settling ignores `street` and marks the full three cards.
 */
#include "NineKTable.h"

#include "DemoWire.h"
#include "NineKRules.h"

namespace devserver {

using namespace wire;

void NineKTable::deal(Time now) {
    const Codes deck = shuffled(52);
    const int n = seatCount();
    // The first dealer is drawn at random; after that the deal moves one seat on and wraps, seat 4
    // of five being followed by seat 0.
    dealerSeat = dealerSeat < 0 ? static_cast<int>(rng()() % static_cast<std::uint32_t>(n)) : (dealerSeat + 1) % n;
    firstSeat = dealerSeat;
    // Seat i takes three cards in a row from the deck: seat 2 has positions 6 to 8.
    for (int i = 0; i < n; ++i) at(i).cards = Codes(deck.begin() + 3 * i, deck.begin() + 3 * i + 3);
    note("deal", "hand " + std::to_string(handsDealt()) + ", " + nameOf(user) + ": " + joined(at(user).cards) + "; " +
                     nameOf(dealerSeat) + " deals and opens");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        text(w, codesText(known(user)));
        key(w, "Dealer");
        text(w, nameOf(dealerSeat));
    }));
    for (int i = 0; i < n; ++i) post(i, config.stake);
    raiseTop(config.stake);
    const int first = firstToAct();
    // A negative seat means that nobody is left to bet, so no turn is given.
    if (first < 0) return runOut(now);
    giveTurn(first, now);
}

DemoTable::Codes NineKTable::known(int seat) const {
    const Codes& all = at(seat).cards;
    return street == 0 ? Codes(all.begin(), all.begin() + 2) : all;
}

int NineKTable::firstToAct() const {
    // The dealer, unless it folded or the ante took all its gold: then the next seat still betting.
    return nextToAct((dealerSeat + seatCount() - 1) % seatCount());
}

void NineKTable::sendStreet() {
    note("street", nameOf(user) + "'s third card " + std::to_string(at(user).cards[2]));
    send(message("bc", [&](Writer& w) {
        key(w, "C");
        w.Int(at(user).cards[2]);
    }));
}

void NineKTable::sendRoundOpens(int seat) {
    if (seat < 0) return;
    send(message("sbm", [&](Writer& w) {
        key(w, "Name");
        text(w, nameOf(seat));
    }));
}

bool NineKTable::loses(int a, int b) const {
    return ninek::mark(at(a).cards) < ninek::mark(at(b).cards);
}

bool NineKTable::ties(int a, int b) const {
    return ninek::mark(at(a).cards) == ninek::mark(at(b).cards);
}

void NineKTable::writeResult(Writer& out, int seat, bool showdown, bool) const {
    // A folded seat shows neither cards nor mark, even at a showdown.
    const bool open = showdown && !at(seat).folded;
    key(out, "ArrCard");
    codes(out, open ? at(seat).cards : Codes{});
    key(out, "ArrWin");
    codes(out, {});
    key(out, "S");
    out.Int(open ? ninek::mark(at(seat).cards) : 0);
}

bool NineKTable::strong(int seat) const {
    return ninek::worthARaise(known(seat));
}

std::string NineKTable::dealer() const {
    return dealerSeat < 0 ? "" : nameOf(dealerSeat);
}

}  // namespace devserver
