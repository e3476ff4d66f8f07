#pragma once
// The demo's Lieng table (BettingTable.h): the user and four bots, three cards each and one series of bets, ranked
// by devserver's own rules (LiengRules.h).
//
// A hand: every seat antes the stake (the client takes the ante itself, 0.8 s into the deal, so it travels in no
// message); "lc" deals the user's three cards (Arr, the JSON text of the codes) and names the dealer (Dealer), who
// moves one seat on every hand and acts first. One street of betting, then the showdown. A seat's finish record
// adds ArrCard (its cards at a showdown, else none) and ArrWin (none). The next hand is dealt `nextHandMs` after
// the finish: the client sends no ready at a Lieng table. The bots raise with a three, a run, the faces or seven
// points and more.
#include <string>

#include "BettingTable.h"

namespace devserver {

class LiengTable : public BettingTable {
  public:
    static constexpr int SEATS = 5;

    LiengTable(DemoTableConfig config, std::uint32_t seed, Time now)
        : BettingTable(std::move(config), seed, SEATS, now) {}

    std::string dealer() const;  // "" before the first hand

  private:
    void deal(Time now) override;
    int streets() const override { return 1; }
    void sendStreet() override {}
    int firstToAct() const override { return -1; }  // one street only
    bool namesFirstOfNextStreet() const override { return false; }
    bool loses(int a, int b) const override;
    bool ties(int a, int b) const override;
    void writeResult(wire::Writer& out, int seat, bool showdown, bool won) const override;
    bool strong(int seat) const override;

    int dealerSeat = -1;
};

}  // namespace devserver
