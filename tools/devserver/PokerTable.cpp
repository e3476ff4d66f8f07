/*
 * Draws the hole cards and the whole board from one shuffle at the deal, then uncovers the board
 * as `street` grows. The bots judge by the uncovered part, while madeHand() ranks with all five
 * board cards and keeps the outcome in `made` for the comparisons and the finish records.
 */
#include "PokerTable.h"

#include "DemoWire.h"

namespace devserver {

using namespace wire;

void PokerTable::deal(Time now) {
    const Codes deck = shuffled(52);
    const int n = seatCount();
    dealerSeat = dealerSeat < 0 ? static_cast<int>(rng()() % static_cast<std::uint32_t>(n)) : (dealerSeat + 1) % n;
    firstSeat = dealerSeat;
    // Drops the last hand's rankings; madeHand() would otherwise return them for the new cards.
    made.assign(static_cast<std::size_t>(n), std::nullopt);
    for (int i = 0; i < n; ++i)
        at(i).cards = {deck[static_cast<std::size_t>(2 * i)], deck[static_cast<std::size_t>(2 * i + 1)]};
    // With five seats the hole cards are positions 0 to 9 of the deck and the board 10 to 14.
    fullBoard.assign(deck.begin() + 2 * n, deck.begin() + 2 * n + 5);
    note("deal", "hand " + std::to_string(handsDealt()) + ", " + nameOf(user) + ": " + joined(at(user).cards) + "; " +
                     nameOf(dealerSeat) + " deals");
    send(message("lc", [&](Writer& w) {
        key(w, "Arr");
        text(w, codesText(at(user).cards));
        key(w, "Dealer");
        text(w, nameOf(dealerSeat));
    }));
    // With dealer 4 of five, seat 0 posts small, seat 1 big, and the search for the opener starts
    // at seat 2.
    const int small = (dealerSeat + 1) % n, big = (dealerSeat + 2) % n;
    post(small, config.stake);
    post(big, 2 * std::int64_t(config.stake));
    // The amount to call is the big blind, even when that seat had less.
    raiseTop(2 * std::int64_t(config.stake));
    giveTurn(nextToAct(big), now);
}

DemoTable::Codes PokerTable::board() const {
    if (fullBoard.empty()) return {};
    // Streets 0, 1, 2 and 3 show 0, 3, 4 and 5 cards.
    const std::size_t shown = street == 0 ? 0 : static_cast<std::size_t>(street + 2);
    return Codes(fullBoard.begin(), fullBoard.begin() + static_cast<std::ptrdiff_t>(shown));
}

void PokerTable::sendStreet() {
    const Codes cards = board();
    note("street", joined(cards));
    send(message("cc", [&](Writer& w) {
        key(w, "data");
        text(w, codesText(cards));
    }));
}

// Ranks a seat on the first call only. It takes the full board whatever the street, so the result
// means something only at a showdown; the reference holds until the next deal resets `made`.
const poker::Hand& PokerTable::madeHand(int seat) const {
    auto& h = made[static_cast<std::size_t>(seat)];
    if (!h) {
        Codes cards = at(seat).cards;
        cards.insert(cards.end(), fullBoard.begin(), fullBoard.end());
        h = poker::best(cards);
    }
    return *h;
}

void PokerTable::writeResult(Writer& out, int seat, bool showdown, bool won) const {
    // A pot won without a showdown reveals nothing, nor does a folded seat.
    const bool open = showdown && !at(seat).folded;
    key(out, "ArrCard");
    codes(out, open ? at(seat).cards : Codes{});
    key(out, "ArrWin");
    codes(out, open && won ? madeHand(seat).cards : Codes{});
    key(out, "S");
    out.Int(open ? poker::resultCode(madeHand(seat).kind) : 0);
}

std::string PokerTable::dealer() const {
    return dealerSeat < 0 ? "" : nameOf(dealerSeat);
}

}  // namespace devserver
