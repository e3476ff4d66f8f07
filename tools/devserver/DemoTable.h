#pragma once
// The demo's Tien Len table: the user and three bots at one table, played as the game server plays it. devserver
// runs it for a scenario's "demo_table" step (Scenario.h); it knows nothing of sockets: it takes the user's table
// messages and the time, and gives the table messages to send and notes for the record.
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
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "TienLenRules.h"

namespace devserver {

struct DemoTableConfig {
    int game = 8005;                // only Tien Len is dealt
    std::vector<std::string> bots;  // three seat names
    std::string user = "demo";      // the user's seat name, as the sign-in data gives it
    std::int64_t userGold = 500000;
    int seat = 2;  // the user's place among the four seats, from 0
    int tableId = 101;
    std::string tableName = "Bàn 101";
    int stake = 100;
    std::optional<std::uint32_t> seed;  // the shuffle's seed; without one devserver takes the time
    int botMs = 900;                    // a bot's time to think
    int turnMs = 20000;                 // the user's time for a turn, then the table plays for them; 0: no limit
    int startMs = 1000;                 // from the table snapshot to the first deal
    int nextHandMs = 4000;              // from a finish to the next deal when the user is not ready first
};

class DemoTable {
  public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;
    using Codes = tienlen::Codes;

    struct Note {
        std::string what;  // "deal", "refused", "timeout", "finish"
        std::string detail;
    };

    // Seats everyone ("stable" goes out at once) and deals `startMs` later.
    DemoTable(DemoTableConfig config, std::uint32_t seed, Time now);

    // The user's table message (the channel's parsed JSON object).
    void onMessage(const rapidjson::Value& message, Time now);
    // Runs what has fallen due by `now`: the deal, the bots' moves, the user's lapsed turn.
    void advance(Time now);
    // When advance has something to do next; nothing while the table waits for the user alone.
    std::optional<Time> due() const { return dueAt; }

    // What to send, in order, and what to record, since the last call.
    std::vector<std::string> takeMessages();
    std::vector<Note> takeNotes();

    // For tests and the record.
    const Codes& hand(const std::string& name) const;
    std::int64_t gold(const std::string& name) const;
    std::string turn() const;  // "" between hands
    const Codes& onTable() const { return tableCards; }
    int handsDealt() const { return dealt; }
    std::uint32_t seed() const { return shuffleSeed; }

  private:
    enum class Due { Nothing, Deal, Bot, UserLapsed };
    enum class Phase { Seated, Playing, Finished };

    struct Seat {
        std::string name;
        std::int64_t gold = 0;
        bool bot = true;
        Codes hand;
        bool passed = false;
        std::int64_t won = 0;  // in this hand, chops included
    };

    void seat();
    void deal(Time now);
    void play(int who, const Codes& cards, Time now);
    void pass(int who, Time now);
    void giveTurn(int who, Time now);
    void finish(int winner, Time now);
    void userPlays(const rapidjson::Value& message, Time now);
    void userPasses(Time now);
    void userReady(Time now);
    void refuse(const std::string& why, const std::string& vi, const std::string& en);
    int nextInTrick(int after) const;
    void endTrick(int leader, Time now);
    int nextNamed(int next, int owner) const;
    int seatOf(const std::string& name) const;
    void send(std::string message);
    void note(std::string what, std::string detail);

    DemoTableConfig config;
    std::uint32_t shuffleSeed;
    std::mt19937 rng;
    std::vector<Seat> seats;
    int user = 0;

    Phase phase = Phase::Seated;
    Due dueWhat = Due::Nothing;
    std::optional<Time> dueAt;
    int turnSeat = -1;
    int lastPlayer = -1;  // whose cards lie on the table; the leader at a trick's start
    int nextLeader = -1;  // the last winner
    int firstOut = -1;    // the seat that laid its last card first in this hand
    Codes tableCards;
    int dealt = 0;

    std::vector<std::string> outbox;
    std::vector<Note> notes;
};

}  // namespace devserver
