#pragma once
// The demo's Poker table (BettingTable.h): the user and four bots, Texas hold'em as the game server plays it, ranked
// by devserver's own rules (PokerRules.h).
//
// A hand: "lc" deals the user's two cards (Arr, the JSON text of the codes) and names the dealer, who moves one seat
// on every hand. The seat after the dealer posts the stake (small blind), the next twice the stake (big blind),
// and the seat after that opens the betting; the client posts the blinds itself from the dealer's name, so they
// travel in no message. The move that ends a street names the first seat still in after the dealer, who opens the
// next one, and "cc" (data: the JSON text of every board code so far) deals the flop, the turn and the river. At
// the showdown each seat still in makes the best five of its two cards and the board. A seat's finish record adds
// ArrCard (its cards at a showdown, else none), ArrWin (a winner's best five at a showdown) and S (the kind of its
// hand at a showdown, 1 high card .. 9 straight flush; else 0). The next hand is dealt `nextHandMs` after the
// finish: the client sends no ready at a Poker table. The bots raise with a pair or better that uses a card in
// hand.
#include <optional>
#include <string>
#include <vector>

#include "BettingTable.h"
#include "PokerRules.h"

namespace devserver {

class PokerTable : public BettingTable {
  public:
    static constexpr int SEATS = 5;

    PokerTable(DemoTableConfig config, std::uint32_t seed, Time now)
        : BettingTable(std::move(config), seed, SEATS, now) {}

    std::string dealer() const;  // "" before the first hand
    Codes board() const;         // the board dealt so far

  private:
    void deal(Time now) override;
    int streets() const override { return 4; }
    void sendStreet() override;
    int firstToAct() const override { return nextToAct(dealerSeat); }
    bool namesFirstOfNextStreet() const override { return true; }
    bool loses(int a, int b) const override { return madeHand(a) < madeHand(b); }
    bool ties(int a, int b) const override { return madeHand(a) == madeHand(b); }
    void writeResult(wire::Writer& out, int seat, bool showdown, bool won) const override;
    bool strong(int seat) const override { return poker::worthARaise(at(seat).cards, board()); }

    const poker::Hand& madeHand(int seat) const;

    Codes fullBoard;  // the five board cards, dealt with the hand
    int dealerSeat = -1;
    mutable std::vector<std::optional<poker::Hand>> made;  // by seat, ranked at the showdown
};

}  // namespace devserver
