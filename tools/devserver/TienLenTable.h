#pragma once
// The demo's Tien Len table (DemoTable.h): the user and three bots, played as the game server plays it.
//
// A hand: "stable" seats everyone (once, at the start), "lc" deals the user's 13 cards and names the leader (the
// holder of the three of spades in the first hand, the last winner after), then the turn goes round the seats in
// their order. A play is "dc" (Arr, N, NN the next seat, MC the stake multiple a chop takes at once), a pass "cc"
// (N, NN); a seat that passed is out of the trick, and when the turn would come back to the seat whose cards lie
// on the table, the trick is over and that seat leads. The first seat to lay its last card wins; the others still
// answer that play (a seat with no card left is skipped), the move that ends the trick names the winner as next
// (so that no seat is offered a lead), and "finish" gives every seat its result (M gold won or lost in the hand, chops
// included; V 1 won, 2 lost; AG gold after; D 0; ArrCard the cards left), each loser paying the stake for every card
// left. The next hand is dealt when the user is ready ("rtable") or `nextHandMs` after the finish, whichever comes
// first; the bots' "rtable" go before it. A play or pass of the user that the rules refuse changes nothing: it is
// noted, and a server notice ("100") tells the user why.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"
#include "TienLenRules.h"

namespace devserver {

class TienLenTable : public DemoTable {
  public:
    // Seats everyone ("stable" goes out at once) and deals `startMs` later.
    TienLenTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override { return dueAt; }

    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }
    std::string turn() const;  // "" between hands
    const Codes& onTable() const { return tableCards; }

  private:
    enum class Due { Nothing, Deal, Bot, UserLapsed };
    enum class Phase { Seated, Playing, Finished };

    struct Hand {
        Codes cards;
        bool passed = false;
        std::int64_t won = 0;  // in this hand, chops included
    };

    void deal(Time now);
    void play(int who, const Codes& cards, Time now);
    void pass(int who, Time now);
    void giveTurn(int who, Time now);
    void finish(int winner, Time now);
    void userPlays(const rapidjson::Value& message, Time now);
    void userPasses(Time now);
    void userReady(Time now);
    int nextInTrick(int after) const;
    void endTrick(int leader, Time now);
    int nextNamed(int next, int owner) const;
    void pay(int from, int to, std::int64_t amount);
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }
    const Codes& cardsOf(int seat) const { return hands[static_cast<std::size_t>(seat)].cards; }

    std::vector<Hand> hands;  // by seat

    Phase phase = Phase::Seated;
    Due dueWhat = Due::Nothing;
    std::optional<Time> dueAt;
    int turnSeat = -1;
    int lastPlayer = -1;  // whose cards lie on the table; the leader at a trick's start
    int nextLeader = -1;  // the last winner
    int firstOut = -1;    // the seat that laid its last card first in this hand
    Codes tableCards;
    int dealt = 0;
};

}  // namespace devserver
