// devserver's own Lieng: the ranking of three cards, and the demo's Lieng table on a clock of its own: the deal
// with its ante and the dealer who opens, hands played to the showdown on many seeds with the money kept and the
// pot to the best hand, the dealer moving on to the next hand.
#include <gtest/gtest.h>

#include <set>

#include "BettingHands.h"
#include "DemoTableMessages.h"
#include "PokerCards.h"
#include "tools/devserver/LiengRules.h"
#include "tools/devserver/LiengTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::LiengTable;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using Codes = DemoTable::Codes;
using devserver::lieng::Kind;
using std::chrono::milliseconds;

// The order of the names is the order the dealer moves in: the last check below steps one index
// on, modulo 5.
const std::vector<std::string>& SEATS = BETTING_SEATS;

// Points are the cards' sum modulo ten, with the ace as 1 and tens and faces as 0: 9-8-2 makes 19,
// so 9, and A-5-10 makes 6. The ace ends a run at either side, with value 14 in Q-K-A but 3 in
// A-2-3, while K-A-2 is no run and falls back to 3 points. J-Q-K counts as a run before it counts
// as faces.
TEST(LiengRulesOfDevserver, ThreeCardsRankAsAThreeARunTheFacesOrTheirPoints) {
    using devserver::lieng::rank;
    struct Case {
        const char* cards;
        Kind kind;
        int value;
    };
    for (const Case& c :
         {Case{"9s 9d 9h", Kind::Three, 9}, Case{"As Ad Ah", Kind::Three, 14}, Case{"7s 8d 9h", Kind::Run, 9},
          Case{"Qs Kd Ah", Kind::Run, 14}, Case{"As 2d 3h", Kind::Run, 3}, Case{"Ks Ad 2h", Kind::Points, 3},
          Case{"Js Qd Kh", Kind::Run, 13}, Case{"Js Jd Kh", Kind::Faces, 0}, Case{"As 5d Th", Kind::Points, 6},
          Case{"9s 8d 2h", Kind::Points, 9}, Case{"Ts Jd 3h", Kind::Points, 3}}) {
        const auto h = rank(pokerCodes(c.cards));
        EXPECT_EQ(h.kind, c.kind) << c.cards;
        EXPECT_EQ(h.value, c.value) << c.cards;
    }
    // These pairs sit at the edges of the kinds, a weak hand of the higher kind against a strong
    // one of the lower, so a comparison by value alone would fail: the faces carry value 0 yet
    // must beat nine points.
    EXPECT_TRUE(rank(pokerCodes("Js Jd Kh")) < rank(pokerCodes("As 2d 3h"))) << "any run beats the faces";
    EXPECT_TRUE(rank(pokerCodes("9s 8d 2h")) < rank(pokerCodes("Js Jd Kh"))) << "the faces beat nine points";
    EXPECT_TRUE(rank(pokerCodes("Qs Kd Ah")) < rank(pokerCodes("2s 2d 2h"))) << "any three beats any run";
    EXPECT_TRUE(rank(pokerCodes("As 5d Th")) == rank(pokerCodes("Ah 5s Tc"))) << "equal hands split";
    EXPECT_THROW(rank(pokerCodes("As 5d")), std::invalid_argument);
    // 8-9-10 would be only seven points, but it is a run.
    EXPECT_TRUE(devserver::lieng::worthARaise(pokerCodes("9s 8d Th")));
    EXPECT_TRUE(devserver::lieng::worthARaise(pokerCodes("9s 8d 2h"))) << "nine points";
    EXPECT_FALSE(devserver::lieng::worthARaise(pokerCodes("As 5d Th")));
}

DemoTableConfig config() {
    return bettingConfig(8010, 5000);
}

TEST(LiengDemoTable, HandsFromTheAnteAndTheDealersOpeningToTheShowdownKeepTheMoney) {
    const Time t0 = Time{} + std::chrono::hours(1);
    int showdowns = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LiengTable table(config(), seed, t0);
        take(table);
        DemoTableConfig slow = config();
        // With a second's delay for bots, advancing to t0 deals but lets no bot move, even when a
        // bot is the dealer. That keeps the opening state still enough to inspect.
        slow.botMs = 1000;
        {
            // Before anyone moves: three cards each, the ante, the dealer's turn.
            LiengTable first(slow, seed, t0);
            first.advance(t0);
            auto dealt = take(first);
            ASSERT_EQ(evts(dealt), (std::vector<std::string>{"stable", "lc"}));
            EXPECT_EQ(parsedCodes(dealt[1].str("Arr")), first.hand("me"));
            EXPECT_EQ(dealt[1].str("Dealer"), first.dealer());
            EXPECT_EQ(first.turn(), first.dealer()) << "the dealer opens";
            std::set<int> all;
            for (const std::string& s : SEATS) {
                EXPECT_EQ(first.hand(s).size(), 3u);
                EXPECT_EQ(first.total(s), 100) << "the ante";
                all.insert(first.hand(s).begin(), first.hand(s).end());
            }
            // Five seats with three cards each; a card dealt twice would make the set smaller than
            // 15.
            EXPECT_EQ(all.size(), 15u);
        }
        table.advance(t0);
        std::vector<Message> seen = take(table);
        // Read before the hand is played on, because the check of the next deal needs this hand's
        // dealer.
        const std::string dealer = table.dealer();
        callToTheEnd(table, t0, seen);
        ASSERT_FALSE(table.playing());
        ASSERT_FALSE(seen.empty());
        ASSERT_EQ(seen.back().evt(), "finish");
        EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const Message& m) { return m.evt() == "cc"; }))
            << "one street, no board";
        auto results = seen.back().data();
        const std::vector<std::string> open = shownSeats(table, *results);
        // A hand may end with fewer than two seats showing cards, and then there is nothing to
        // compare.
        if (open.size() > 1) {
            ++showdowns;
            expectTheBestShownHandsWin(*results, open,
                                       [&](const std::string& s) { return devserver::lieng::rank(table.hand(s)); });
        }
        table.advance(t0 + milliseconds(5000));
        auto next = take(table);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next[0].evt(), "lc");
        // From the last seat, index 4, the step gives 5 % 5 = 0, the first seat again.
        EXPECT_EQ(next[0].str("Dealer"),
                  SEATS[(std::find(SEATS.begin(), SEATS.end(), dealer) - SEATS.begin() + 1) % 5]);
    }
    // Without this, seeds that never reached a showdown would pass with the winner unchecked.
    EXPECT_GT(showdowns, 0);
}

}  // namespace
