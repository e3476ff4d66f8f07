#pragma once
// The demo's shedding tables (DemoTable.h): Tien Len and Sam, the user and three bots, played as the game server
// plays them. This class holds the hand as both games play it; each game's class gives its rules.
//
// A hand: "stable" seats everyone (once, at the start), "lc" deals the user's cards and names the leader (the
// holder of the lowest card in the first hand, the last winner after), then the turn goes round the seats in
// their order. A play is "dc" (Arr, N, NN the next seat, MC the stake multiple a chop takes at once), a pass "cc"
// (N, NN); a seat that passed is out of the trick, and when the turn would come back to the seat whose cards lie
// on the table, the trick is over and that seat leads. The first seat to lay its last card wins; the others still
// answer that play (a seat with no card left is skipped), the move that ends the trick names the winner as next
// (so that no seat is offered a lead), and "finish" gives every seat its result (M gold won or lost in the hand,
// chops included; V the game's result code; AG gold after; D 0; ArrCard the cards left), each loser paying the
// stake for every card left. The next hand is dealt when the user is ready ("rtable") or `nextHandMs` after the
// finish, whichever comes first (by default the client's 3 s of results and the 20 s of its ready ring, so that
// the hands leave the user a moment to go); the bots' "rtable" go before it. A play or pass of the user that the rules
// refuse changes nothing: it is noted, and a server notice ("100") tells the user why.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"

namespace devserver {

class SheddingTable : public DemoTable {
  public:
    static constexpr int TURN_MS = 20000;  // the user's time for a turn unless the scenario gives one
    static constexpr int NEXT_HAND_MS = 23000;

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override { return dueAt; }

    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }
    std::string turn() const;  // "" between hands
    const Codes& onTable() const { return tableCards; }

  protected:
    // Seats everyone ("stable" goes out at once) and deals `startMs` later.
    SheddingTable(DemoTableConfig config, std::uint32_t seed, Time now);

    // The game's rules.
    virtual int handSize() const = 0;
    virtual Codes sortedHand(Codes cards) const = 0;  // lowest first
    virtual bool isSet(const Codes& cards) const = 0;
    virtual bool beats(const Codes& play, const Codes& table) const = 0;
    virtual int chopMultiple(const Codes& play, const Codes& table) const = 0;
    virtual Codes botAnswer(const Codes& hand, const Codes& table) const = 0;
    virtual int resultCode(int seat, int winner) const = 0;  // "V" of the finish

    // What follows the deal: by default the leader's turn.
    virtual void afterDeal(int leader, Time now);
    // After every play, before the turn moves on; a game may finish the hand here.
    virtual void afterPlay(int who, Time now) {}
    // A table message of the user that the shared hand does not take (it takes "dc", "cc" and "rtable").
    virtual void onGameMessage(const std::string& evt, const rapidjson::Value& message, Time now) {}
    // The hand's money, once `winner` is out: each loser pays the stake for every card left.
    virtual void settle(int winner);
    // A step of the game's own phase (as the declaration of Sam), fallen due as `dueGame` asked.
    virtual void gameStep(Time at) {}

    void dueGame(Time at);                  // replaces whatever was due
    void startTrick(int leader, Time now);  // a fresh trick that `leader` opens
    void giveTurn(int who, Time now);
    void finish(int winner, Time now);
    void pay(int from, int to, std::int64_t amount);
    int turnMs() const { return config.turnMs.value_or(TURN_MS); }
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }
    const Codes& cardsOf(int seat) const { return hands[static_cast<std::size_t>(seat)].cards; }
    bool playing() const { return phase == Phase::Playing; }
    int seatCount() const { return static_cast<int>(hands.size()); }

  private:
    enum class Due { Nothing, Deal, Bot, UserLapsed, Game };
    enum class Phase { Seated, Playing, Finished };

    struct Hand {
        Codes cards;
        bool passed = false;
        std::int64_t won = 0;  // in this hand, chops included
    };

    void deal(Time now);
    void play(int who, const Codes& cards, Time now);
    void pass(int who, Time now);
    void userPlays(const rapidjson::Value& message, Time now);
    void userPasses(Time now);
    void userReady(Time now);
    int nextInTrick(int after) const;
    void endTrick(int leader, Time now);
    int nextNamed(int next, int owner) const;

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
