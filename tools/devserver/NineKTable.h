#pragma once
// The demo's 9K table (BettingTable.h): the user and four bots, three cards each dealt two and one, two series of
// bets, ranked by devserver's own rules (NineKRules.h).
//
// A hand: every seat antes the stake (the client takes the ante itself, 0.8 s into the deal, so it travels in no
// message); "lc" deals the user's first two cards (Arr, the JSON text of the codes) and names the dealer (Dealer),
// who moves one seat on every hand and opens the first series. When it is over, "bc" (C) deals every seat still in
// its third card (the message carries the user's) and "sbm" (Name) opens the second series: the dealer, or the
// first seat still betting after it. Then the showdown. A seat's finish record adds ArrCard (its three cards at a
// showdown, else none), ArrWin (none) and S (its mark at a showdown, else 0). The next hand is dealt `nextHandMs`
// after the finish: the client sends no ready at a 9K table.
#include <string>

#include "BettingTable.h"

namespace devserver {

class NineKTable : public BettingTable {
  public:
    static constexpr int SEATS = 5;

    NineKTable(DemoTableConfig config, std::uint32_t seed, Time now)
        : BettingTable(std::move(config), seed, SEATS, now) {}

    std::string dealer() const;  // "" before the first hand

  private:
    void deal(Time now) override;
    int streets() const override { return 2; }
    void sendStreet() override;
    int firstToAct() const override;
    bool namesFirstOfNextStreet() const override { return false; }
    void sendRoundOpens(int seat) override;
    bool loses(int a, int b) const override;
    bool ties(int a, int b) const override;
    void writeResult(wire::Writer& out, int seat, bool showdown, bool won) const override;
    bool strong(int seat) const override;

    Codes known(int seat) const;  // its cards dealt so far

    int dealerSeat = -1;
};

}  // namespace devserver
