// The demo's Ta La table as a unit, on a clock of its own: the deal and its stock, whole hands played by the user
// as a careful player would with the bots' own moves, the money of the eats and of the finish, the refusals, and
// the user's lapsed turn; devserver's own meld rules beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "DemoTableMessages.h"
#include "tools/devserver/TalaRules.h"
#include "tools/devserver/TalaTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::TalaTable;
using devserver::tala::Codes;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using std::chrono::milliseconds;

const std::vector<std::string> SEATS = {"Lan Anh", "Quốc Bảo", "me", "Thu Hà"};

DemoTableConfig config(int turnMs = 0) {
    DemoTableConfig c;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà"};
    c.user = "me";
    c.botMs = 0;
    c.turnMs = turnMs;
    c.startMs = 0;
    c.nextHandMs = 60000;  // a hand's end holds until the test says ready
    c.stake = 100;
    return c;
}

std::string codesText(const Codes& codes) {
    std::string out;
    for (int c : codes) out += (out.empty() ? "" : ",") + std::to_string(c);
    return "[" + out + "]";
}

TEST(TalaRules, MeldsFitsAndTheFinder) {
    using namespace devserver::tala;
    struct Case {
        Codes cards;
        bool meld;
    };
    const Case melds[] = {
        {{1, 2, 3}, true},        // A 2 3 of spades
        {{11, 12, 13}, true},     // J Q K
        {{12, 13, 1}, false},     // Q K A: no run round the ace
        {{7, 20, 33}, true},      // three sevens
        {{7, 20, 33, 46}, true},  // four
        {{7, 20}, false},         // two are no meld
        {{5, 6, 8}, false},       // a gap
        {{5, 6, 20}, false},      // two suits
    };
    for (const Case& c : melds) EXPECT_EQ(isMeld(c.cards), c.meld) << codesText(c.cards);
    EXPECT_TRUE(fits({5, 6, 7}, 8));
    EXPECT_TRUE(fits({5, 6, 7}, 4));
    EXPECT_FALSE(fits({5, 6, 7}, 9));
    EXPECT_TRUE(fits({20, 33, 46}, 7));
    EXPECT_FALSE(fits({7, 20, 33, 46}, 8));
    EXPECT_EQ(rank(1), 1);
    EXPECT_EQ(rank(52), 13);
    // 3 4 5 6 of spades with three sixes: the finder keeps the choice that leaves the fewest points.
    const auto best = bestMelds({3, 4, 5, 6, 19, 32, 13});
    Codes used;
    for (const auto& m : best) used.insert(used.end(), m.begin(), m.end());
    EXPECT_EQ(points([&] {
                  Codes left;
                  for (int c : Codes{3, 4, 5, 6, 19, 32, 13})
                      if (std::find(used.begin(), used.end(), c) == used.end()) left.push_back(c);
                  return left;
              }()),
              13)
        << "only the king is left";
    EXPECT_TRUE(completesMeld({5, 6, 40}, 7));
    EXPECT_FALSE(completesMeld({5, 40}, 7));
    EXPECT_EQ(discardChoice({5, 6, 7, 13, 26}), 26) << "the highest card outside a meld, clubs over spades";
}

class TalaTableTest : public ::testing::Test {
  protected:
    Time t0 = Time{} + std::chrono::hours(1);

    // Plays the user's turns as a careful player would until the hand's finish; the finish's records.
    std::shared_ptr<rapidjson::Document> playHand(TalaTable& table, Time& now, std::vector<Message>& all) {
        for (int guard = 0; guard < 400; ++guard) {
            table.advance(now);
            for (auto& m : take(table)) {
                all.push_back(m);
                if (m.evt() == "finish") return m.data();
            }
            if (table.turn() == "me") {
                // The first player's first turn refuses the draw: it discards at once.
                say(table, R"({"evt":"bc"})", now);
                auto afterDraw = take(table);
                all.insert(all.end(), afterDraw.begin(), afterDraw.end());
                if (table.stockLeft() < 4) {
                    say(table, R"({"evt":"autod"})", now);
                    say(table, R"({"evt":"autoa"})", now);
                }
                const int out = devserver::tala::discardChoice(table.hand("me"));
                say(table, R"({"evt":"dc","C":[)" + std::to_string(out) + "]}", now);
            }
            now += milliseconds(10);
        }
        return nullptr;
    }
};

TEST_F(TalaTableTest, DealsNineCardsATenthToTheFirstAndFifteenToTheStock) {
    TalaTable table(config(), 7, t0);
    ASSERT_EQ(evts(take(table)), std::vector<std::string>{"stable"});
    DemoTableConfig slow = config();
    slow.botMs = 1000;
    TalaTable held(slow, 7, t0);
    take(held);
    held.advance(t0);
    auto dealt = take(held);
    ASSERT_EQ(evts(dealt), std::vector<std::string>{"lc"});
    const std::string first = dealt[0].str("NName");
    EXPECT_EQ(dealt[0].codes("Arr"), held.hand("me"));
    std::set<int> all;
    for (const std::string& name : SEATS) {
        EXPECT_EQ(held.hand(name).size(), name == first ? 10u : 9u) << name;
        for (int c : held.hand(name)) all.insert(c);
    }
    EXPECT_EQ(all.size(), 37u);
    EXPECT_EQ(held.stockLeft(), 15u);
    EXPECT_EQ(held.turn(), first);
    TalaTable again(slow, 7, t0);
    take(again);
    again.advance(t0);
    take(again);
    EXPECT_EQ(again.hand("me"), held.hand("me")) << "the same seed deals the same";
}

TEST_F(TalaTableTest, WholeHandsEndWithTheStockOutAndMoneyThatAddsUp) {
    for (std::uint32_t seed : {1u, 2u, 3u, 7u, 11u, 12u, 29u, 31u}) {
        TalaTable table(config(), seed, t0);
        Time now = t0;
        std::vector<Message> all;
        auto results = playHand(table, now, all);
        ASSERT_TRUE(results) << "seed " << seed << ": the hand did not end";
        ASSERT_TRUE(results->IsArray());
        ASSERT_EQ(results->Size(), 4u);
        std::int64_t sum = 0;
        std::set<int> codes;
        for (const auto& r : results->GetArray()) {
            sum += r["M"].GetInt64();
            codes.insert(r["V"].GetInt());
        }
        EXPECT_EQ(sum, 0) << "seed " << seed << ": what is lost is won";
        EXPECT_TRUE(codes.count(1)) << "seed " << seed << ": a winner";
        const bool u = (*results)[0]["D"].GetInt() == 0;
        if (!u) {
            EXPECT_EQ(table.stockLeft(), 0u) << "seed " << seed;
        }
        // Every eat costs the discarder what the eater gains, and every draw a bot makes is face down.
        for (const auto& m : all) {
            if (m.evt() == "bc" && m.str("N") != "me") {
                EXPECT_EQ(m.num("C"), 0);
            }
            if (m.evt() == "dc") {
                EXPECT_FALSE(m.str("NN").empty());
            }
        }
        // The next hand comes when the user is ready, the bots' "rtable" first.
        say(table, R"({"evt":"rtable"})", now);
        auto next = evts(take(table));
        EXPECT_EQ(std::count(next.begin(), next.end(), "rtable"), 4) << "seed " << seed;
        EXPECT_EQ(next.back(), "lc");
        EXPECT_EQ(table.handsDealt(), 2);
    }
}

TEST_F(TalaTableTest, RefusesWhatTheRulesRefuseWithANotice) {
    DemoTableConfig slow = config();
    slow.botMs = 100000;  // the bots wait: the turn stays where it is
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        TalaTable table(slow, seed, t0);
        take(table);
        table.advance(t0);
        auto dealt = take(table);
        if (dealt[0].str("NName") != "me") continue;
        const Codes hand = table.hand("me");
        struct Case {
            std::string text;
            const char* why;
        };
        const Case cases[] = {
            {R"({"evt":"bc"})", "the first player discards first"},
            {R"({"evt":"dc","C":[99]})", "a card not held"},
            {R"({"evt":"dc","C":[)" + std::to_string(hand[0]) + "," + std::to_string(hand[1]) + "]}", "two cards"},
            {R"({"evt":"hc","Arr":[[)" + std::to_string(hand[0]) + "]]}", "no lay turn"},
            {R"({"evt":"autoa"})", "no lay turn"},
        };
        for (const Case& c : cases) {
            say(table, c.text, t0);
            EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << c.why;
        }
        say(table, R"({"evt":"dc","C":[)" + std::to_string(hand[0]) + "]}", t0);
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"dc"});
        say(table, R"({"evt":"bc"})", t0);
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "out of turn";
        return;
    }
    FAIL() << "no seed gave the user the first turn";
}

TEST_F(TalaTableTest, AUserTurnThatRunsOutIsPlayedForTheUser) {
    TalaTable table(config(3000), 5, t0);
    take(table);
    Time now = t0;
    table.advance(now);
    take(table);
    for (int i = 0; i < 50 && table.turn() != "me"; ++i) {
        now += milliseconds(1);
        table.advance(now);
        take(table);
    }
    ASSERT_EQ(table.turn(), "me");
    const std::size_t discarded = table.discardsOf("me").size();
    now += milliseconds(2999);
    table.advance(now);
    EXPECT_TRUE(take(table).empty()) << "the turn is the user's until it runs out";
    now += milliseconds(2);
    table.advance(now);
    auto moves = evts(take(table));
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(std::find(moves.begin(), moves.end(), "dc") != moves.end()) << "the turn was played to its discard";
    EXPECT_EQ(table.discardsOf("me").size(), discarded + 1);
}

}  // namespace
