// devserver's own 9K: the mark of three cards, and the demo's 9K table on a clock of its own: the deal of two cards
// with the ante and the dealer who opens, the third card ("bc") and the second series ("sbm"), hands played to the
// showdown on many seeds with the money kept and the pot to the highest mark.
#include <gtest/gtest.h>

#include <set>

#include "BettingHands.h"
#include "DemoTableMessages.h"
#include "PokerCards.h"
#include "tools/devserver/NineKRules.h"
#include "tools/devserver/NineKTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::NineKTable;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using Codes = DemoTable::Codes;

TEST(NineKRulesOfDevserver, ThreeCardsGetTheMarkOfTheirKind) {
    using devserver::ninek::mark;
    struct Case {
        const char* cards;
        int mark;
    };
    // Jack, queen, king is a straight and three faces: the higher counts.
    for (const Case& c :
         {Case{"9s 9d 9h", 1109}, Case{"As Ad Ah", 1114}, Case{"7h 8h 9h", 1009}, Case{"Ah 2h 3h", 1003},
          Case{"Js Qd Kh", 913}, Case{"Js Jd Kh", 913}, Case{"7s 8d 9h", 809}, Case{"2h 7h Th", 710},
          Case{"As 5d Th", 6}, Case{"9s 8d 2h", 9}, Case{"Ts Jd Kh", 0}, Case{"Ts Jd 3h", 3}})
        EXPECT_EQ(mark(pokerCodes(c.cards)), c.mark) << c.cards;
    EXPECT_THROW(mark(pokerCodes("As 5d")), std::invalid_argument);
    EXPECT_TRUE(devserver::ninek::worthARaise(pokerCodes("9s 9d")));
    EXPECT_TRUE(devserver::ninek::worthARaise(pokerCodes("2h 9h")));
    EXPECT_FALSE(devserver::ninek::worthARaise(pokerCodes("2s 3d")));
    EXPECT_TRUE(devserver::ninek::worthARaise(pokerCodes("2s 7d 8h"))) << "seven points";
    EXPECT_FALSE(devserver::ninek::worthARaise(pokerCodes("2s 3d Kh")));
}

TEST(NineKDemoTable, HandsOfTwoSeriesGoToTheShowdownAndTheHighestMarkTakesThePot) {
    const Time t0 = Time{} + std::chrono::hours(1);
    int showdowns = 0, thirdCards = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NineKTable table(bettingConfig(8020, 5000), seed, t0);
        take(table);
        table.advance(t0);
        std::vector<Message> seen = take(table);
        ASSERT_FALSE(seen.empty());
        ASSERT_EQ(seen[0].evt(), "lc");
        const Codes three = table.hand("me");
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(parsedCodes(seen[0].str("Arr")), Codes(three.begin(), three.begin() + 2)) << "two cards first";
        callToTheEnd(table, t0, seen);
        ASSERT_FALSE(table.playing());
        // The moves go where they were named: the dealer first, "sbm" after the third card.
        std::string named = seen[0].str("Dealer");
        std::set<std::string> out;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            const Message& m = seen[i];
            const std::string e = m.evt();
            if (e == "bm" || e == "bd") {
                if (e == "bd") out.insert(m.str("N"));
                EXPECT_EQ(m.str("N"), named);
                named = m.str("NN");
            } else if (e == "bc") {
                ++thirdCards;
                EXPECT_EQ(named, "") << "the move that ends the first series names nobody";
                EXPECT_EQ(m.num("C"), three[2]) << "the user's third card";
            } else if (e == "sbm") {
                named = m.str("Name");
                EXPECT_EQ(out.count(named), 0u);
            }
        }
        ASSERT_EQ(seen.back().evt(), "finish");
        auto results = seen.back().data();
        const std::vector<std::string> open = shownSeats(table, *results);
        for (const auto& r : results->GetArray()) {
            const std::string name = r["N"].GetString();
            if (r["ArrCard"].Size() > 0) {
                EXPECT_EQ(r["S"].GetInt(), devserver::ninek::mark(table.hand(name))) << name;
            }
        }
        if (open.size() < 2) continue;
        ++showdowns;
        expectTheBestShownHandsWin(*results, open,
                                   [&](const std::string& s) { return devserver::ninek::mark(table.hand(s)); });
    }
    EXPECT_GT(showdowns, 0);
    EXPECT_GT(thirdCards, 0);
}

}  // namespace
