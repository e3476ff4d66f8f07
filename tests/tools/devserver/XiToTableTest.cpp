// devserver's own Xi To: the ranking of five cards of the short deck and of the open cards, and the demo's Xi To
// table on a clock of its own: the deal with its ante, the face-up choice (the bots' lower card, the user's own,
// refused or lapsed), the streets opened by the best showing, hands played to the showdown on many seeds, and the
// next deal when the user is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "BettingHands.h"
#include "DemoTableMessages.h"
#include "tools/devserver/XiToRules.h"
#include "tools/devserver/XiToTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::XiToTable;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using Codes = DemoTable::Codes;
using std::chrono::milliseconds;

const std::vector<std::string>& SEATS = BETTING_SEATS;

// "Ah 9d 7s": ranks 7, 8, 9, T, J, Q, K, A; suits s c d h.
Codes xt(const std::string& cards) {
    static const std::string RANKS = "789TJQKA", SUITS = "scdh";
    Codes out;
    std::istringstream in(cards);
    for (std::string c; in >> c;)
        out.push_back(static_cast<int>(RANKS.find(c[0])) + 1 + 8 * static_cast<int>(SUITS.find(c[1])));
    return out;
}

DemoTableConfig config() {
    DemoTableConfig c = bettingConfig(8003, 15000);
    c.stake = 100;
    return c;
}

TEST(XiToRulesOfDevserver, TheShortDeckRanksAFlushOverAFullHouseAndRunsTheAceBelowTheSeven) {
    using devserver::xito::rankFive;
    EXPECT_EQ(xt("7s"), Codes{1});
    EXPECT_EQ(xt("Ah"), Codes{32});
    EXPECT_EQ(devserver::xito::rankOf(8), 14);
    EXPECT_EQ(devserver::xito::suitOf(9), 2);
    struct Case {
        const char* cards;
        int strength;
    };
    for (const Case& c :
         {Case{"As Kd 9c 8h 7s", 0}, Case{"9s 9d Kc 8h 7s", 1}, Case{"9s 9d Kc Kh 7s", 2}, Case{"9s 9d 9c Kh 7s", 3},
          Case{"7s 8d 9c Th Js", 4}, Case{"As 7d 8c 9h Ts", 4}, Case{"9s 9d 9c Kh Ks", 5}, Case{"7h 8h 9h Jh Kh", 6},
          Case{"9s 9d 9c 9h Ks", 7}, Case{"Ah 7h 8h 9h Th", 8}})
        EXPECT_EQ(rankFive(xt(c.cards)).strength, c.strength) << c.cards;
    struct Order {
        const char* lower;
        const char* higher;
    };
    for (const Order& o : {Order{"9s 9d 9c Kh Ks", "7h 8h 9h Jh Kh"},   // a flush beats a full house
                           Order{"As 7d 8c 9h Ts", "7s 8d 9c Th Js"},   // ace-to-ten is the lowest straight
                           Order{"9s 9d Ac Kh Qs", "Ts Td 7c 8h Js"},   // the pair before the kickers
                           Order{"Ah Kd Qc Jh 9s", "7s 7d 8c 9h Js"}})  // a pair beats any high card
        EXPECT_TRUE(rankFive(xt(o.lower)) < rankFive(xt(o.higher))) << o.lower << " < " << o.higher;
    EXPECT_TRUE(rankFive(xt("As Kd 9c 8h 7s")) == rankFive(xt("Ah Ks 9d 8c 7h")));

    using devserver::xito::showsBetter;
    EXPECT_TRUE(showsBetter(xt("9s 9d"), xt("As Kd")));
    EXPECT_TRUE(showsBetter(xt("Ah"), xt("Ks")));
    EXPECT_TRUE(showsBetter(xt("Ah"), xt("As"))) << "the same rank: the higher suit";
    EXPECT_FALSE(showsBetter(xt("As"), xt("Ah")));
    EXPECT_TRUE(showsBetter(xt("9s 9d 8c"), xt("8s 8d Ac")));
    EXPECT_TRUE(devserver::xito::worthARaise(xt("9s 9d")));
    EXPECT_FALSE(devserver::xito::worthARaise(xt("9s Td Ah")));
}

class XiToTableTest : public ::testing::Test {
  protected:
    Time t0 = Time{} + std::chrono::hours(1);

    // Deals, lets the bots show their cards and the user show `pick` (0 or 1 of its two); returns what was sent.
    std::vector<Message> dealAndShow(XiToTable& table, int pick) {
        table.advance(t0);
        auto out = take(table);
        say(table, R"({"evt":"fc","C":)" + std::to_string(table.hand("me")[static_cast<std::size_t>(pick)]) + "}", t0);
        table.advance(t0);
        for (auto& m : take(table)) out.push_back(m);
        return out;
    }
};

TEST_F(XiToTableTest, TheDealAntesEverySeatAndEachShowsOneCardBeforeTheBestShowingOpens) {
    DemoTableConfig slow = config();
    slow.botMs = 1000;
    XiToTable table(slow, 7, t0);
    ASSERT_EQ(evts(take(table)), std::vector<std::string>{"stable"});
    table.advance(t0);
    auto dealt = take(table);
    ASSERT_EQ(evts(dealt), std::vector<std::string>{"lc"});
    const Codes mine = parsedCodes(dealt[0].str("data"));
    EXPECT_EQ(mine, table.hand("me"));
    std::set<int> all;
    for (const std::string& s : SEATS) {
        ASSERT_EQ(table.hand(s).size(), 2u);
        for (int c : table.hand(s)) EXPECT_TRUE(devserver::xito::validCode(c));
        all.insert(table.hand(s).begin(), table.hand(s).end());
        EXPECT_EQ(table.total(s), 100) << "the ante";
    }
    EXPECT_EQ(all.size(), 10u);
    EXPECT_EQ(table.highest(), 100);
    EXPECT_TRUE(table.choosing());
    EXPECT_EQ(table.turn(), "");

    // The user shows first; a second choice, a card not held and a bet while choosing are refused.
    say(table, R"({"evt":"fc","C":)" + std::to_string(mine[1]) + "}", t0);
    auto echo = take(table);
    ASSERT_EQ(evts(echo), std::vector<std::string>{"fc"});
    EXPECT_EQ(echo[0].str("N"), "me");
    EXPECT_EQ(echo[0].num("C"), mine[1]);
    EXPECT_EQ(table.hand("me")[1], mine[1]) << "the card shown goes second";
    const int foreign = table.hand("Lan Anh")[0];
    for (const std::string& bad :
         {R"({"evt":"fc","C":)" + std::to_string(mine[0]) + "}", R"({"evt":"fc","C":)" + std::to_string(foreign) + "}",
          std::string(R"({"evt":"bt"})")}) {
        say(table, bad, t0);
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << bad;
    }

    // The bots show their lower card; then the best showing seat opens the street.
    table.advance(t0 + milliseconds(1000));
    auto shown = take(table);
    ASSERT_EQ(shown.size(), 5u);
    std::map<std::string, int> up{{"me", mine[1]}};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(shown[i].evt(), "fc");
        const std::string who = shown[i].str("N");
        const Codes& two = table.hand(who);
        EXPECT_EQ(shown[i].num("C"), two[1]) << who;
        auto strength = [](int c) { return devserver::xito::rankOf(c) * 8 + devserver::xito::suitOf(c); };
        EXPECT_GT(strength(two[0]), strength(two[1])) << who << " shows its lower card";
        up[who] = two[1];
    }
    ASSERT_EQ(shown[4].evt(), "sbm");
    const std::string first = shown[4].str("Name");
    for (const auto& [who, card] : up)
        if (who != first) {
            EXPECT_TRUE(devserver::xito::showsBetter({up[first]}, {card})) << first << " over " << who;
        }
    EXPECT_EQ(table.turn(), first);
    EXPECT_FALSE(table.choosing());
}

// Whole hands on many seeds, the user calling every time: each move by the seat the last "sbm" or move named, the
// streets one open card for every seat still in and each opened by "sbm", the showdown by devserver's ranking,
// the pot shared out whole.
TEST_F(XiToTableTest, HandsWhereTheUserCallsGoToTheShowdownAndTheMoneyIsKept) {
    int showdowns = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        XiToTable table(config(), seed, t0);
        take(table);
        std::vector<Message> seen = dealAndShow(table, static_cast<int>(seed % 2));
        callToTheEnd(table, t0, seen);
        ASSERT_FALSE(table.playing());
        std::string named;
        int streets = 0;
        std::map<std::string, std::size_t> cards;
        std::set<std::string> out;  // folded so far
        for (const std::string& s : SEATS) cards[s] = 2;
        const Message* finish = nullptr;
        for (const Message& m : seen) {
            const std::string e = m.evt();
            if (e == "sbm") named = m.str("Name");
            if (e == "bm" || e == "bd") {
                EXPECT_EQ(m.str("N"), named) << "the turn went to " << named;
                named = m.str("NN");
                if (e == "bd") out.insert(m.str("N"));
            }
            if (e == "dc") {
                ++streets;
                EXPECT_EQ(named, "") << "the move that ends a street names nobody";
                auto d = parsed(m.str("data"));
                for (const auto& entry : d.GetArray()) {
                    const std::string who = entry["N"].GetString();
                    EXPECT_EQ(out.count(who), 0u) << who << " folded and gets no card";
                    EXPECT_EQ(entry["C"].GetInt(), table.hand(who)[cards[who]++]) << who;
                }
            }
            if (e == "finish") finish = &m;
        }
        ASSERT_TRUE(finish);
        auto results = finish->data();
        ASSERT_EQ(results->Size(), 5u);
        const std::vector<std::string> open = shownSeats(table, *results);
        for (const auto& r : results->GetArray()) {
            if (r["ArrCard"].Size() > 0) {
                EXPECT_EQ(r["ArrCard"].Size(), 5u) << r["N"].GetString();
            }
        }
        if (open.empty()) continue;
        ++showdowns;
        EXPECT_EQ(streets, 3);
        // With nobody all in, one layer: the winners hold the best hand of those still in, and nobody better.
        expectTheBestShownHandsWin(*results, open,
                                   [&](const std::string& s) { return devserver::xito::rankFive(table.hand(s)); });
    }
    EXPECT_GT(showdowns, 0);
}

TEST_F(XiToTableTest, AChoiceLeftAloneShowsTheLowerCardAndTheNextHandWaitsForTheUsersReady) {
    DemoTableConfig quick = config();
    quick.turnMs = 50;
    XiToTable table(quick, 5, t0);
    take(table);
    table.advance(t0);
    take(table);
    const Codes two = table.hand("me");
    table.advance(t0 + milliseconds(49));
    EXPECT_TRUE(table.choosing()) << "the user's choice has its 50 ms";
    take(table);
    table.advance(t0 + milliseconds(50));
    EXPECT_FALSE(table.choosing());
    auto strength = [](int c) { return devserver::xito::rankOf(c) * 8 + devserver::xito::suitOf(c); };
    EXPECT_EQ(table.hand("me")[1], strength(two[0]) < strength(two[1]) ? two[0] : two[1]);
    bool noted = false;
    for (const auto& n : table.takeNotes()) noted = noted || n.what == "timeout";
    EXPECT_TRUE(noted);

    // Every lapsed turn folds or checks until the hand ends; then the user's ready deals at once.
    Time now = t0 + milliseconds(50);
    for (int i = 0; i < 100 && table.playing(); ++i) table.advance(now += milliseconds(50));
    ASSERT_FALSE(table.playing());
    ASSERT_EQ(table.handsDealt(), 1);
    take(table);
    say(table, R"({"evt":"rtable"})", now);
    auto next = take(table);
    std::vector<std::string> ready;
    for (const auto& m : next)
        if (m.evt() == "rtable") ready.push_back(m.str("Name"));
    EXPECT_EQ(ready.size(), 5u) << "every bot's ready and the user's";
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.back().evt(), "lc");
    EXPECT_EQ(table.handsDealt(), 2);
}

}  // namespace
