// The demo's Chan table as a unit, on a clock of its own: devserver's own simple count (pairs of one face or one
// rank), the deal of 19 cards and the first player's 20th, the bots' eats, draws, passes and discards, the user's
// moves answered or refused, the win with its result, and the level end when the stock runs out.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "DemoTableMessages.h"
#include "tools/devserver/ChanRules.h"
#include "tools/devserver/ChanTable.h"

using devserver::ChanTable;
using devserver::DemoTable;
using devserver::DemoTableConfig;
using namespace devserver_test;
namespace chan = devserver::chan;

namespace {

using Time = DemoTable::Time;
using std::chrono::milliseconds;

DemoTableConfig config(std::uint32_t seed, int turnMs = 100) {
    DemoTableConfig c;
    c.game = 8007;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà"};
    c.user = "me";
    c.seat = 0;
    c.botMs = 100;
    c.startMs = 0;
    c.nextHandMs = 1000;
    c.turnMs = turnMs;
    c.seed = seed;
    return c;
}

TEST(ChanRulesOfDevserver, CardsPairByFaceOrRankAndAHandOfPairsWins) {
    struct Card {
        int code, face, rank;
    };
    for (const Card& c : {Card{1, 0, 2}, Card{4, 0, 2}, Card{5, 1, 3}, Card{32, 7, 9}, Card{33, 8, 2}, Card{96, 23, 9},
                          Card{97, 24, 0}, Card{100, 24, 0}})
        EXPECT_EQ((std::pair{chan::faceOf(c.code), chan::rankOf(c.code)}), (std::pair{c.face, c.rank})) << c.code;
    EXPECT_TRUE(chan::pairs(1, 3));
    EXPECT_TRUE(chan::pairs(1, 33)) << "one rank";
    EXPECT_FALSE(chan::pairs(1, 5));
    EXPECT_TRUE(chan::pairs(97, 99));
    EXPECT_TRUE(chan::pairsOnly({1, 2, 33, 65, 97, 98}));
    EXPECT_FALSE(chan::pairsOnly({1, 2, 5}));
    EXPECT_FALSE(chan::pairsOnly({}));
    EXPECT_EQ(chan::partnerOf({33, 2, 9}, 1), 2) << "one face first";
    EXPECT_EQ(chan::partnerOf({33, 9}, 1), 33);
    EXPECT_EQ(chan::partnerOf({9}, 1), 0);
    EXPECT_EQ(chan::discardOf({1, 2, 9, 33}), 9);
    EXPECT_EQ(chan::discardOf({1, 2}), 2) << "all paired: the last";
}

class ChanDemoTable : public ::testing::Test {
  protected:
    const Time t0 = DemoTable::Clock::now();
    Time at(int ms) const { return t0 + milliseconds(ms); }
};

TEST_F(ChanDemoTable, EveryHandEndsWonOrLevelWithTheGoldKept) {
    for (std::uint32_t seed : {1u, 7u, 26u, 2026u}) {
        ChanTable table(config(seed), seed, t0);
        std::int64_t before = 0;
        for (const char* n : {"me", "Lan Anh", "Quốc Bảo", "Thu Hà"}) before += table.gold(n);
        std::vector<std::string> seen;
        bool ended = false;
        for (int ms = 0; ms <= 200000 && !ended; ms += 50) {
            table.advance(at(ms));
            for (const Message& m : take(table)) {
                seen.push_back(m.evt());
                if (m.evt() == "lc") {
                    const auto hand = m.codes("Arr");
                    EXPECT_EQ(hand.size(), m.str("N") == "me" ? 20u : 19u) << seed;
                    EXPECT_EQ(std::set<int>(hand.begin(), hand.end()).size(), hand.size()) << seed;
                }
                if (m.evt() == "finish") {
                    auto data = m.data();
                    const auto& arr = (*data)["Arr"].GetArray();
                    std::vector<int> cards;
                    for (const auto& v : arr) cards.push_back(v.GetInt());
                    EXPECT_TRUE(chan::pairsOnly(cards)) << seed;
                    EXPECT_TRUE(chan::pairs(cards[cards.size() - 2], cards.back())) << "the winning pair last";
                }
                ended = ended || m.evt() == "kg" || m.evt() == "fbc";
            }
        }
        EXPECT_TRUE(ended) << seed;
        EXPECT_EQ(seen.front(), "stable");
        std::int64_t after = 0;
        for (const char* n : {"me", "Lan Anh", "Quốc Bảo", "Thu Hà"}) after += table.gold(n);
        EXPECT_EQ(after, before) << "gold moves between the seats, none is made";
        bool timedOut = false;
        for (const auto& n : table.takeNotes()) timedOut = timedOut || n.what == "timeout";
        EXPECT_TRUE(timedOut) << "the user's lapsed turns are played for them";
    }
}

TEST_F(ChanDemoTable, TheUsersMovesAreAnsweredOrRefused) {
    ChanTable table(config(7, 0), 7, t0);
    table.advance(at(0));
    auto dealt = take(table);
    ASSERT_EQ(evts(dealt), (std::vector<std::string>{"stable", "lc"}));
    const auto mine = table.hand("me");
    ASSERT_EQ(mine.size(), 20u) << "the user plays first";
    // Out of turn or not held: the notice; the user's discard: into the next seat's row.
    say(table, R"({"evt":"bc"})", at(10));
    say(table, R"({"evt":"dc","C":)" + std::to_string(101) + "}", at(20));
    auto refused = take(table);
    EXPECT_EQ(evts(refused), (std::vector<std::string>{"100", "100"}));
    say(table, R"({"evt":"dc","C":)" + std::to_string(mine[3]) + "}", at(30));
    auto played = take(table);
    ASSERT_EQ(evts(played), (std::vector<std::string>{"dc"}));
    EXPECT_EQ(played[0].num("C"), mine[3]);
    EXPECT_EQ(played[0].str("ND"), "Lan Anh");
    EXPECT_EQ(played[0].str("NN"), "Lan Anh");
    EXPECT_EQ(table.hand("me").size(), 19u);
    // The bots move on by themselves and the turn comes back to the user, who may draw.
    bool back = false;
    for (int ms = 100; ms < 5000 && !back; ms += 50) {
        table.advance(at(ms));
        for (const Message& m : take(table))
            back = back || ((m.evt() == "np" || m.evt() == "dc") && m.str("NN") == "me");
    }
    ASSERT_TRUE(back);
    say(table, R"({"evt":"np"})", at(6000));
    EXPECT_EQ(evts(take(table)), (std::vector<std::string>{"100"})) << "no pass before a draw";
    say(table, R"({"evt":"bc"})", at(6010));
    auto drawn = take(table);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn[0].evt() == "bc" || drawn[0].evt() == "finish" || drawn[0].evt() == "fbc") << drawn[0].evt();
}

// A scenario that sets no time for the next hand leaves the user the client's result and its time to be ready (the
// leave button comes back in it): the next hand comes with the user's ready, or after that time, not 4 s on.
TEST_F(ChanDemoTable, WithoutATimeOfItsOwnTheNextHandWaitsForTheResultAndTheReady) {
    for (std::uint32_t seed : {1u, 7u}) {
        DemoTableConfig c = config(seed);
        c.nextHandMs.reset();
        ChanTable table(c, seed, t0);
        std::optional<Time> ended;
        for (int ms = 0; ms <= 200000 && !ended; ms += 50) {
            table.advance(at(ms));
            for (const Message& m : take(table)) {
                if (m.evt() == "finish" && m.data() && (*m.data())["N"].GetString() == std::string("me"))
                    say(table, R"({"evt":"fg"})", at(ms));
                if (m.evt() == "kg" || m.evt() == "fbc") ended = at(ms - 50);  // it came after the last step
            }
        }
        ASSERT_TRUE(ended) << seed;
        ASSERT_TRUE(table.due()) << seed;
        // The client shows a result 2.5 s and 3 s more, then offers the ready button; its ready ring runs 20 s.
        EXPECT_GE(*table.due(), *ended + milliseconds(2500 + 3000 + 20000)) << seed;
        say(table, R"({"evt":"rtable"})", *ended + milliseconds(6000));
        EXPECT_EQ(table.handsDealt(), 2) << seed << ": the user's ready deals at once";
    }
}

}  // namespace
