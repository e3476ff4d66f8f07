#pragma once
// What the tests of devserver's betting tables share: the user "me" third of five seats among four bots that move
// at once, a hand played to its end with the user calling on each of its turns, and the finish read back: every
// seat's gold as the table keeps it, the pot shared out whole, and the pot to the best of the hands shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "DemoTableMessages.h"
#include "tools/devserver/BettingTable.h"

namespace devserver_test {

inline const std::vector<std::string> BETTING_SEATS = {"Lan Anh", "Quốc Bảo", "me", "Thu Hà", "Đức Minh"};

// The user's turn has no time limit and the first hand is dealt at once.
inline devserver::DemoTableConfig bettingConfig(int game, int nextHandMs) {
    devserver::DemoTableConfig c;
    c.game = game;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà", "Đức Minh"};
    c.user = "me";
    c.botMs = 0;
    c.turnMs = 0;
    c.startMs = 0;
    c.nextHandMs = nextHandMs;
    return c;
}

// Plays on (at most 200 turns) while the hand runs, the user calling ("bt"); what the table sends joins `seen`.
inline void callToTheEnd(devserver::BettingTable& table, devserver::DemoTable::Time now, std::vector<Message>& seen) {
    for (int turns = 0; turns < 200 && table.playing(); ++turns) {
        if (table.turn() == "me") say(table, R"({"evt":"bt"})", now);
        table.advance(now);
        for (auto& m : take(table)) seen.push_back(m);
    }
}

// The seats the finish's results show the cards of; every result's "AG" is the seat's gold at the table, and the
// changes ("M") add up to nothing.
inline std::vector<std::string> shownSeats(const devserver::DemoTable& table, const rapidjson::Value& results) {
    std::int64_t sum = 0;
    std::vector<std::string> open;
    for (const auto& r : results.GetArray()) {
        const std::string name = r["N"].GetString();
        sum += r["M"].GetInt64();
        EXPECT_EQ(r["AG"].GetInt64(), table.gold(name)) << name;
        if (r["ArrCard"].Size() > 0) open.push_back(name);
    }
    EXPECT_EQ(sum, 0) << "the pot is shared out whole";
    return open;
}

// Of the seats shown (`open`, not empty), those whose hand ranks highest by `rank` win and no other does.
template <class Rank>
void expectTheBestShownHandsWin(const rapidjson::Value& results, const std::vector<std::string>& open, Rank rank) {
    auto top = rank(open.front());
    for (const std::string& s : open) top = std::max(top, rank(s));
    for (const auto& r : results.GetArray()) {
        if (r["ArrCard"].Size() == 0) continue;
        const std::string name = r["N"].GetString();
        EXPECT_EQ(r["M"].GetInt64() > 0, rank(name) == top) << name;
    }
}

}  // namespace devserver_test
