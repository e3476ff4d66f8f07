#pragma once
// The demo's Xoc Dia table (DemoTable.h): the user and four bots round the bowl, played as the game server plays it.
//
// A round: "startgame" (the bowl shakes for 3 s), then 22 s of betting, then "finish". While the doors are open
// the bots bet a few chips of the ladder on random doors, now and then two in one "bet" ("Num" and "M" semicolon
// lists, "2;5;"), and now and then take them back ("unbet"). The user's "bet" ("M" and "N", one amount and door or
// two semicolon lists) is echoed to all with the user's name, and refused with a server notice outside the
// betting time, for a door outside 1..6, an amount that is no positive number, or more than the user's gold; the
// user's "unbet" gives the bets back and is echoed. At the finish the four coins are flipped by devserver's own
// generator (XocDiaRules.h), and "finish" gives "result" and every seat's "M" (its gain or loss this round) and
// "AG" (its gold after); the next round starts `nextHandMs` later. A scenario's `turnMs` is the betting time in
// place of 22 s; one shorter than the shake (the tests' quick rounds) also leaves the shake out. A `turnMs` of 0
// sets no time: no shake, the bots bet within 0.6 s, and the doors close on the user's first bet once the bots
// are done, so that a client on a clock of its own meets every round whatever the load. "dealer" is answered with
// a notice (the demo has no banker), "autoExit" with a notice that the user leaves at the round's end (between
// rounds the user leaves at once).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"

namespace devserver {

class XocDiaTable : public DemoTable {
  public:
    static constexpr int SEATS = 5;
    static constexpr int SHAKE_MS = 3000;
    static constexpr int BETTING_MS = 22000;
    // Without a time limit: the bots make their moves within this time of the doors opening.
    static constexpr int UNTIMED_BOTS_MS = 600;

    XocDiaTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override;

    // No cards at this table: the doors a seat bet on, as codes door x 1000000 + amount (for the record).
    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return rounds; }
    // The seat's bets of the round, door to amount.
    const std::map<int, std::int64_t>& bets(const std::string& name) const;
    bool betting() const { return phase == Phase::Betting; }
    int lastRed() const { return red; }

  private:
    enum class Phase { Waiting, Shaking, Betting };

    void startRound(Time now);
    void finish(Time now);
    void botMove(int seat, Time now);
    void placeBets(int seat, const std::vector<std::pair<int, std::int64_t>>& bets);
    void takeBack(int seat);
    void userBets(const rapidjson::Value& message, Time now);
    void scheduleBots(Time now);
    int bettingMs() const;
    bool waitsForTheUser() const;
    int shakeMs() const;

    Phase phase = Phase::Waiting;
    int rounds = 0;
    int red = -1;
    std::optional<Time> startAt, bettingAt, finishAt;
    std::vector<std::pair<Time, int>> botsDue;           // (when, seat), in order of time
    std::vector<std::map<int, std::int64_t>> roundBets;  // by seat
    std::vector<std::int64_t> goldAtStart;               // by seat
    mutable Codes handView;
};

}  // namespace devserver
