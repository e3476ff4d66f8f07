/*
 * Pins down the scoring of rows and hands through tables of named cards. The tests go from the
 * mark of a single row, to comparing two rows, to the money one row wins from another. Whole hands
 * are then cut into rows by position and checked for fouls and for special hands, which have a
 * scale of their own. Row numbers run from the back: 1 is the back, 2 the middle and 3 the front.
 */
#include "table/rules/Binh_CardValues.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "table/rules/CardFixtures.h"
#include "table/rules/DataCard.h"

namespace {

using B = Binh_CardValues;
using fixtures::binhCodes;
using fixtures::mb;
using fixtures::show;

// The marks listed for combinations fit 68 x kind + deciding rank, with kinds from 1 for a pair to
// 8 for a straight flush. Nines give 68 + 9 = 77; kings over fives give 136 + 13 = 149, the lower
// pair not counting. An ace is 14, but the straight A-2-3-4-5 counts as five-high, 272 + 5 = 277.
// As a straight flush it gets 558, the same as 10 to ace. High cards mark 0.
TEST(BinhMarks, MarksOfNamedRows) {
    const std::pair<const char*, int> cases[] = {
        {"2s 5d 9h Jc Kd", 0},    {"9s 9d 2h 5c Kd", 77},
        {"As Ad 2h 5c Kd", 82},   {"Ks Kd 5h 5c 9d", 149},
        {"3s 3d 2h 2c 9d", 139},  {"7s 7d 7h 5c Kd", 211},
        {"As 2d 3h 4c 5d", 277},  {"2s 3d 4h 5c 6d", 278},
        {"10s Jd Qh Kc Ad", 286}, {"2h 5h 9h Jh Kh", 353},
        {"2h 5h 9h Jh Ah", 354},  {"9s 9d 9h 2c 2d", 417},
        {"2s 2d 2h Ac Ad", 410},  {"9s 9d 9h 9c 2d", 485},
        {"8s 8d 8h 8c Kd", 484},  {"5h 6h 7h 8h 9h", 553},
        {"Ah 2h 3h 4h 5h", 558},  {"10h Jh Qh Kh Ah", 558},
        {"2s 5d 9h", 0},          {"7s 7d 9h", 75},
        {"7s 7d 7h", 211},        {"", 0},
    };
    for (const auto& [row, mark] : cases) {
        EXPECT_EQ(B::getMark(mb(row)), mark) << row;
        EXPECT_STRNE(B::markTextKey(mark), "");
    }
    EXPECT_STREQ(B::markTextKey(0), "gameplay_binh_mau");
    EXPECT_STREQ(B::markTextKey(558), "gameplay_binh_thungphasanh");
}

// The result is seen from x: 1 when x is stronger, -1 when y is, 0 when they are equal.
struct DuelCase {
    const char* x;
    const char* y;
    int result;
};

// Rows with the same mark can still differ: K-K-6-6-2 and K-K-5-5-A both mark 149, and the lower
// pair settles it. Suits never break a tie in these cases.
TEST(BinhComparisons, FiveCardRows) {
    const DuelCase cases[] = {
        {"2s 5d 9h Jc Kd", "3s 5c 9d Jh Kh", -1},  // high cards decided by the lowest card
        {"2s 5d 9h Jc Kd", "2d 5c 9d Jh Ks", 0},
        {"9s 9d 9h 9c 2d", "8s 8d 8h 8c Kd", 1},   // the rank of the four decides, never the fifth card
        {"2h 5h 9h Jh Kh", "2s 6s 9s Js Ks", -1},  // flushes: the second-lowest card decides
        {"2h 5h 9h Jh Kh", "2s 5s 9s Js Ks", 0},
        {"As 2d 3h 4c 5d", "2s 3d 4h 5c 6d", -1},
        {"As 2d 3h 4c 5d", "Ah 2c 3s 4d 5h", 0},
        {"Ah 2h 3h 4h 5h", "10s Js Qs Ks As", 0},  // both straight flushes mark 558
        {"Ks Kd 5h 5c 9d", "Kh Kc 5s 5d 7d", 1},   // two pairs: the fifth card last
        {"Ks Kd 6h 6c 2d", "Kh Kc 5s 5d Ad", 1},   // two pairs: the lower pair before the fifth card
        {"9s 9d Kh 4c 2d", "9h 9c Qh 7c 3d", 1},   // pairs: the highest other card first
        {"9s 9d Kh 4c 2d", "9h 9c Kc 4d 2h", 0},
        {"7s 7d 7h 2c 3d", "7c Ks Kd Kh Kc", -1},
    };
    for (const DuelCase& c : cases) {
        EXPECT_EQ(B::sosanhChi3vsChi2(mb(c.x), mb(c.y)), c.result) << c.x << " vs " << c.y;
        // Swapping the rows must turn the sign round, which also proves that a tie is a tie from
        // both sides.
        EXPECT_EQ(B::sosanhChi3vsChi2(mb(c.y), mb(c.x)), -c.result) << c.y << " vs " << c.x;
    }
}

// Three cards in sequence are no straight in this comparison: A-K-Q loses to a pair of twos.
// Special hands differ, for there a front of Q-K-A does count as a straight.
TEST(BinhComparisons, ThreeCardRows) {
    const DuelCase cases[] = {
        {"7s 7d 9h", "7h 7c 4d", 1}, {"7s 7d 9h", "7h 7c 9d", 0}, {"2s 5d Kh", "3s 5c Kd", -1},
        {"2s 5d Kh", "2d 5c Ks", 0}, {"7s 7d 7h", "As Ad Kh", 1}, {"As Kd Qh", "2s 2d 3h", -1},
    };
    for (const DuelCase& c : cases) {
        EXPECT_EQ(B::sosanhChi1(mb(c.x), mb(c.y)), c.result) << c.x << " vs " << c.y;
        EXPECT_EQ(B::sosanhChi1(mb(c.y), mb(c.x)), -c.result) << c.y << " vs " << c.x;
    }
}

// The rows differ in length, so high cards are compared only as far as the front's three. A full
// tie goes to the middle row as 1, not 0, which is why there is no swapped check as in the tests
// above.
TEST(BinhComparisons, MiddleAgainstFront) {
    const DuelCase cases[] = {
        {"9s 9d Kh 4c 2d", "9h 9c Qd", 1},  {"9s 9d Jh 4c 2d", "9h 9c Qd", -1},
        {"9s 9d Qh 4c 2d", "9h 9c Qd", 1},  // the same pair and kicker: counts for the middle
        {"2s 3d 4h 7c 9d", "2h 3c 9s", 1},  // 9, 7, 4 against 9, 3, 2
        {"2s 3d 4h 7c 9d", "2h 3c 9s", 1},  {"2s 3d 4h 7c 9d", "2h 8c 9s", -1},
        {"2s 3d 4h 8c 9d", "2h 4c 9s", 1},  {"2s 3d 4h 8c 9d", "2h 4c 8s", 1},  // three equal compared cards
        {"2s 3d 4h 8c 9d", "5h 5c 8s", -1}, {"7s 7d 7h 2c 3d", "7c 4s 4d", 1},
        {"5s 5d 6h 6c 3d", "As Ad Kh", 1},
    };
    for (const DuelCase& c : cases) EXPECT_EQ(B::sosanhChi2vsChi1(mb(c.x), mb(c.y)), c.result) << c.x << " vs " << c.y;
}

// The money is what x gets from y, negative when y wins.
struct MoneyCase {
    int row;  // 1 back, 2 middle, 3 front
    const char* x;
    const char* y;
    int money;
};

// The winner's kind and row set the number of stakes. Three of a kind in front pays 3. In the
// middle a full house pays 2, four of a kind 7 and a straight flush 9; at the back the last two
// pay 4 and 5 and a full house just 1. The loser's cards do not matter: a pair that loses to a
// middle full house costs 200.
TEST(BinhRowMoney, MultipliersFollowTheWinningRow) {
    const int stake = 100;
    const MoneyCase cases[] = {
        {3, "7s 7d 7h", "As Ad Kh", 300},
        {3, "As Ad Kh", "7s 7d 7h", -300},
        {3, "7s 7d 9h", "7h 7c 4d", 100},
        {3, "7s 7d 9h", "7h 7c 9d", 0},
        {2, "9s 9d 9h 2c 2d", "5s 6d 7h 8c 9c", 200},
        {2, "9s 9d 9h 9c 2d", "5s 6d 7h 8c 9h", 700},
        {2, "5h 6h 7h 8h 9h", "9s 9d 9c Kc Kd", 900},
        {2, "5s 6d 7h 8c 9h", "Ks Kd 2c 3c 4c", 100},
        {2, "Ks Kd 2c 3c 4c", "9s 9d 9h 2h 2d", -200},
        {1, "9s 9d 9h 9c 2d", "5s 6d 7h 8c 9h", 400},
        {1, "5h 6h 7h 8h 9h", "9s 9d 9c Kc Kd", 500},
        {1, "9s 9d 9h 2c 2d", "5s 6d 7h 8c 9c", 100},
        {1, "Ah 2h 3h 4h 5h", "10s Js Qs Ks As", 0},
    };
    for (const MoneyCase& c : cases) {
        const auto x = mb(c.x), y = mb(c.y);
        // The compare functions count the other way from the row numbers: compareChi1 is for the
        // front, row 3, and compareChi3 for the back, row 1.
        const int money = c.row == 3   ? B::compareChi1(x, y, stake)
                          : c.row == 2 ? B::compareChi2(x, y, stake)
                                       : B::compareChi3(x, y, stake);
        EXPECT_EQ(money, c.money) << c.x << " vs " << c.y << " row " << c.row;
    }
}

// A row's money is a 64-bit amount: at a stake of 300,000,000 a middle straight flush (nine stakes) is
// 2,700,000,000, not the 32-bit wrap of it (-1,594,967,296).
TEST(BinhRowMoney, RowsAtAStakeOfThreeHundredMillionAreWhole) {
    const int stake = 300'000'000;
    struct Case {
        int row;
        const char* x;
        const char* y;
        std::int64_t money;
    };
    // Of these amounts only nine stakes pass the 32-bit limit of 2,147,483,647; seven stakes,
    // 2,100,000,000, still fit below it.
    for (const Case& c :
         {Case{2, "5h 6h 7h 8h 9h", "9s 9d 9c Kc Kd", 2'700'000'000},
          Case{2, "9s 9d 9c Kc Kd", "5h 6h 7h 8h 9h", -2'700'000'000},
          Case{2, "9s 9d 9h 9c 2d", "5s 6d 7h 8c 9h", 2'100'000'000},
          Case{1, "5h 6h 7h 8h 9h", "9s 9d 9c Kc Kd", 1'500'000'000}, Case{3, "7s 7d 7h", "As Ad Kh", 900'000'000}}) {
        const auto x = mb(c.x), y = mb(c.y);
        const std::int64_t money = c.row == 3   ? B::compareChi1(x, y, stake)
                                   : c.row == 2 ? B::compareChi2(x, y, stake)
                                                : B::compareChi3(x, y, stake);
        EXPECT_EQ(money, c.money) << c.x << " vs " << c.y << " row " << c.row;
    }
}

TEST(BinhRowMoney, DataCardCutsRowsAndDuelsByRowIndex) {
    // front 7-7-7, middle full house, back four of a kind against a plain hand
    const auto strong = binhCodes(mb("7s 7d 7h  9s 9d 9h 2c 2d  Qs Qd Qh Qc 3d"));
    const auto plain = binhCodes(mb("As Kd 4h  5s 6d 7c 8c 10c  Js Jd 2h 3c 4c"));
    const DataCard a("a", strong), b("b", plain);
    // Members of DataCard are numbered like the rows, so chi3 is the front and chi1 the back.
    EXPECT_EQ(show(a.chi3), "7s 7d 7h");
    EXPECT_EQ(a.chi1.size(), 5u);
    EXPECT_EQ(DataCard::compare(a, b, 1, 10), 40);
    EXPECT_EQ(DataCard::compare(a, b, 2, 10), 20);
    EXPECT_EQ(DataCard::compare(a, b, 3, 10), 30);
    EXPECT_EQ(DataCard::compare(b, a, 3, 10), -30);
    // An unknown row number is worth nothing, and a hand of 12 codes is not cut into rows at all.
    EXPECT_EQ(DataCard::compare(a, b, 4, 10), 0);
    const DataCard shortHand("c", std::vector<int>(12, 1));
    EXPECT_TRUE(shortHand.chi1.empty() && shortHand.chi2.empty() && shortHand.chi3.empty());
}

// Position alone decides the row: cards 0 to 2, 3 to 7 and 8 to 12. A row number above 3, or a
// hand one card short, gives an empty list.
TEST(BinhRows, RowsByPosition) {
    const auto hand = mb("2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks As");
    EXPECT_EQ(show(B::getValueListChild(hand, 3)), "2s 3s 4s");
    EXPECT_EQ(show(B::getValueListChild(hand, 2)), "5s 6s 7s 8s 9s");
    EXPECT_EQ(show(B::getValueListChild(hand, 1)), "10s Js Qs Ks As");
    EXPECT_TRUE(B::getValueListChild(hand, 4).empty());
    EXPECT_TRUE(B::getValueListChild(std::vector<Card>(hand.begin(), hand.end() - 1), 1).empty());
}

// A hand is fouled when a row beats the one behind it. In the last case the front aces mark 82
// against 77 for the nines in the middle.
TEST(BinhRows, FoulByMarks) {
    const std::pair<const char*, bool> cases[] = {
        {"6s 7d 8h  As 2d 3h 4c 5d  9s 10d Jh Qc Kd", false},  // middle 277 below back 285
        {"6s 7d 8h  9s 10d Jh Qc Kd  As 2d 3h 4c 5d", true},
        {"9h 9c Qd  9s 9d Kh 4c 2d  As Ad 3h 3c 7d", false},
        {"As Ad Kh  9s 9d Kh 4c 2d  2s 2h 3s 3c 7d", true},
    };
    for (const auto& [hand, fouled] : cases) EXPECT_EQ(B::isBinhLung(mb(hand)), fouled) << hand;
}

struct SpecialCase {
    const char* hand;
    int special;
};

// A hand that fits several kinds gets the highest: the first is also of one colour, with a flush
// and a straight in each row, yet scores 15. Then come 14 for thirteen ranks, 13 for one colour,
// 12 for six pairs, 11 for three flushes and 10 for three straights. A front straight may use the
// ace at either end, but K-A-2 does not wrap round.
TEST(BinhSpecialHands, NamedHands) {
    const SpecialCase cases[] = {
        {"2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks As", 15},
        {"2s 3d 4s 5s 6s 7h 8s 9s 10s Js Qs Ks Ac", 14},
        {"2s 3c 4s 5s 6c 7s 8c 8s 10s Js Qs Ks Ac", 13},
        {"2d 3h 4d 5d 6h 7d 8h 8d 10d Jd Qd Kd Ah", 13},
        {"2s 2d 4s 4d 6h 6d 8s 8h 10s 10d Qc Qd Ah", 12},
        {"2s 2d 2h 2c 6h 6d 8s 8h 10s 10d Qc Qd Ah", 0},  // four of a rank is never six pairs
        {"2h 7h Kh  3s 5s 9s Js Ks  2c 6c 9c Qc Ac", 11},
        {"2h 7d Kh  3s 5s 9s Js Ks  2c 6c 9c Qc Ac", 0},  // the front must be one suit
        {"Qh Kd Ah  3s 4d 5s 6c 7s  9c 10c Jd Qc Kc", 10},
        {"Ah 2d 3h  3s 4d 5s 6c 7s  9c 10c Jd Qc Kc", 10},
        {"4h 5d 6h  As 2d 3s 4c 5s  9c 10c Jd Qc Kc", 10},
        {"Kh Ad 2h  3s 4d 5s 6c 7s  9c 10c Jd Qc Kc", 0},
        {"4h 5h 6h  7s 8s 9s 10s Js  9c 10c Jc Qc Kc", 11},  // three flushes before three straights
        {"2s 5d 9h  Jc Kd 3s 4h 7c  8d 10h Qs 9s 6c", 0},
    };
    for (const SpecialCase& c : cases) {
        EXPECT_EQ(B::getMarkMauBinh(binhCodes(mb(c.hand))), c.special) << c.hand;
        if (c.special) {
            EXPECT_STRNE(B::specialTextKey(c.special), "");
        }
    }
    EXPECT_EQ(B::getMarkMauBinh(binhCodes(mb("2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks"))), 0);
}

TEST(BinhSmallOperations, AcesListsAndCodes) {
    EXPECT_EQ(B::indexA(mb("2s 3s As")), 2);
    EXPECT_EQ(B::indexA(mb("As 3s 4s")), 0);
    // No ace gives 0 as well, so the result alone cannot tell it from an ace in first place.
    EXPECT_EQ(B::indexA(mb("2s 3s 4s")), 0);
    // Codes are reduced to 1 to 13 and sorted: 14 becomes 1, while 26 and 52 become 13 and not 0.
    EXPECT_EQ(B::listSodu({1, 13, 14, 26, 52}), (std::vector<int>{1, 1, 13, 13, 13}));
    EXPECT_EQ(B::debugListCard({3, 1}), "Value : 3 1 ");
    // Comparison starts at the last element: 3 equals 3, then 2 beats 1, and the 9 in front is
    // never reached.
    EXPECT_EQ(B::compareList({1, 2, 3}, {9, 1, 3}), 1);
    EXPECT_EQ(B::compareList({1, 2, 3}, {1, 2, 3}), 0);
    EXPECT_EQ(B::compareList({5, 1}, {1, 2, 7}), -1);
}

}  // namespace
