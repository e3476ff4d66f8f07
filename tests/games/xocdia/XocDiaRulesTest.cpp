// The plain facts of Xoc Dia: the chips that draw a bet, the chip values from the user's gold, the doors a result
// wins with its coins and its side, and the semicolon lists of the table messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/xocdia/XocDiaRules.h"

namespace {

using XocDiaRules::chipKinds;
using Values = std::array<Gold::Amount, 5>;

TEST(XocDiaRules, ABetIsDrawnAsOneChipOfEachKindItNeeds) {
    const Values values = {100, 200, 500, 1000, 8000};
    struct Case {
        Gold::Amount amount;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {500, {2}},                          // a chip's own value
        {1700, {3, 2, 0}},                   // 1000 + 500, then 200 is less than twice the 2 % chip
        {8000, {4}},                         // the all-in chip
        {8100, {4, 0}},                      // more than the all-in chip and 100
        {100, {0}},         {1300, {3, 0}},  // 300 left: not twice 200
        {1400, {3, 1, 0}},                   // 400 left: twice 200
        {25000, {4, 3, 0}},                  // three all-in chips' worth, then 1000
    };
    for (const auto& c : cases) EXPECT_EQ(chipKinds(c.amount, values), c.kinds) << c.amount;
}

TEST(XocDiaRules, ZeroChipValuesTakeNoShareAndNeverDivide) {
    // Before the user's gold is known, and without a user seat, every value is 0.
    EXPECT_EQ(chipKinds(5000, Values{}), std::vector<int>{0});
    EXPECT_EQ(chipKinds(0, Values{}), std::vector<int>{0});
    // A value of 0 among others is passed over.
    EXPECT_EQ(chipKinds(3600, Values{100, 0, 500, 1000, 0}), (std::vector<int>{3, 2, 0}));
    // Amounts near the end of the range neither overflow nor wrap.
    EXPECT_EQ(chipKinds(Gold::MAX, Values{Gold::MAX, Gold::MAX, Gold::MAX, Gold::MAX, Gold::MAX}), std::vector<int>{0});
    EXPECT_EQ(chipKinds(Gold::MAX, Values{100, 200, 500, 1000, Gold::MAX - 50}), (std::vector<int>{4, 0}));
}

TEST(XocDiaRules, ChipValuesFollowTheUsersGoldUpTheLadder) {
    struct Case {
        Gold::Amount gold;
        Values values;
    };
    const Case cases[] = {
        {0, {100, 200, 500, 1000, 0}},
        {9999, {100, 200, 500, 1000, 9999}},
        // The targets 100, 200, 500 and 1000 are ladder values and are passed over.
        {10000, {200, 300, 1000, 2000, 10000}},
        {123456, {2000, 3000, 10000, 20000, 123456}},
        {300000000, {5000000, 10000000, 20000000, 50000000, 300000000}},
        // The 10 % target is the ladder's top itself; beyond the top no chip is offered.
        {5000000000, {100000000, 200000000, 300000000, 500000000, 5000000000}},
        {6000000000, {100000000, 200000000, 500000000, 0, 6000000000}},
        // pe x gold is taken in 64 bits, without overflow.
        {Gold::MAX, {0, 0, 0, 0, Gold::MAX}},
    };
    for (const auto& c : cases) EXPECT_EQ(XocDiaRules::chipValues(c.gold), c.values) << c.gold;
    EXPECT_EQ(XocDiaRules::chipValue(3, 5000), 0) << "only 1, 2, 5 and 10 percent below 10,000";
    EXPECT_EQ(XocDiaRules::ladder().size(), 28u);
}

TEST(XocDiaRules, EachResultCodeHasItsDoorsCoinsAndSide) {
    struct Case {
        int result;
        std::vector<int> doors;
        int red;
        bool even;
    };
    const Case cases[] = {
        {1, {1}, 2, true},    {2, {2}, 3, false}, {3, {1, 3}, 0, true}, {4, {2, 4}, 1, false}, {5, {2, 5}, 3, false},
        {6, {1, 6}, 4, true}, {0, {}, 0, false},  {7, {}, 0, false},    {-3, {}, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XocDiaRules::winningDoors(c.result), c.doors) << c.result;
        EXPECT_EQ(XocDiaRules::redCoins(c.result), c.red) << c.result;
        EXPECT_EQ(XocDiaRules::countsEven(c.result), c.even) << c.result;
        for (int door = 0; door <= 7; ++door) {
            const bool wins = std::find(c.doors.begin(), c.doors.end(), door) != c.doors.end();
            EXPECT_EQ(XocDiaRules::checkWin(c.result, door), wins) << c.result << " door " << door;
        }
    }
}

TEST(XocDiaRules, SemicolonListsDropWhatFollowsTheLastSemicolon) {
    using L = std::vector<std::string>;
    EXPECT_EQ(XocDiaRules::splitList("2;5;"), (L{"2", "5"}));
    EXPECT_EQ(XocDiaRules::splitList("2;5"), (L{"2"}));
    EXPECT_EQ(XocDiaRules::splitList("3"), (L{"3"}));
    EXPECT_EQ(XocDiaRules::splitList(""), L{});
    EXPECT_EQ(XocDiaRules::splitList(";"), (L{""}));
    EXPECT_EQ(XocDiaRules::splitList("1;;4;"), (L{"1", "", "4"}));
    Gold::Amount a = 0;
    EXPECT_TRUE(XocDiaRules::parseAmount("1500", a));
    EXPECT_EQ(a, 1500);
    for (const char* bad : {"", "15x", " 15", "1.5", "99999999999999999999", "abc"})
        EXPECT_FALSE(XocDiaRules::parseAmount(bad, a)) << bad;
}

}  // namespace
