/*
 * Tests the evaluator that works on card codes and on the row number each card carries. laidOut
 * numbers a hand written front to back, chiValue rates one row as a pair of numbers, and
 * checkBinhLung judges the whole hand. The last test shows that rows follow the carried number and
 * not the position.
 */
#include <gtest/gtest.h>

#include "table/rules/Binh_CardValues.h"
#include "table/rules/CardFixtures.h"

namespace {

using B = Binh_CardValues;
using fixtures::binhCodes;
using fixtures::mb;

// A hand laid out in rows: each card carries the row it lies in.
std::vector<Card> laidOut(const std::string& text) {
    std::vector<Card> hand = mb(text);
    for (size_t i = 0; i < hand.size(); ++i) hand[i].indexChi_Binh = i < 3 ? 3 : i < 8 ? 2 : 1;
    return hand;
}

struct RowCase {
    const char* row;
    int value1;
    int value2;
};

// value1 is the kind, from 1 for high card to 9 for a straight flush. value2 is the deciding rank
// less one, so a king gives 12 and an ace 13. Straights differ at the top: A-2-3-4-5 gives 13,
// above king-high, and 10 to ace gives 14.
TEST(BinhCodeEvaluator, RowValues) {
    const RowCase cases[] = {
        {"10h Jh Qh Kh Ah", 9, 14}, {"Ah 2h 3h 4h 5h", 9, 13}, {"5h 6h 7h 8h 9h", 9, 8},   {"9s 9d 9h 9c 2d", 8, 8},
        {"2s 2d 2h 2c Ad", 8, 1},   {"9s 9d 9h 2c 2d", 7, 8},  {"2s 2d 9h 9c 9d", 7, 8},   {"2h 5h 9h Jh Kh", 6, 12},
        {"10s Jd Qh Kc Ad", 5, 14}, {"As 2d 3h 4c 5d", 5, 13}, {"9s 10d Jh Qc Kd", 5, 12}, {"7s 7d 7h 5c Kd", 4, 6},
        {"Ks Kd 3h 3c 2d", 3, 12},  {"Ks Kd 9h 9c 4d", 3, 12}, {"9s 9d Kh 4c 2d", 2, 8},   {"2s 5d 9h Jc Kd", 1, 12},
        {"7s 7d 7h", 4, 6},         {"5s 5d Kh", 2, 4},        {"2s 5d Ah", 1, 13},
    };
    for (const RowCase& c : cases) {
        std::vector<int> codes = binhCodes(mb(c.row));
        const ChiValue v = B::chiValue(codes);
        EXPECT_EQ(v.value1, c.value1) << c.row;
        EXPECT_EQ(v.value2, c.value2) << c.row;
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << "chiValue sorts the codes it is given";
    }
}

// Only kind and deciding rank count, so equal values are no foul. The first hand is fouled here
// but not for isBinhLung, which goes by marks.
TEST(BinhCodeEvaluator, FoulTestOfTheArrangeButton) {
    const std::pair<const char*, bool> cases[] = {
        {"6s 7d 8h  As 2d 3h 4c 5d  9s 10d Jh Qc Kd", true},  // A-2-3-4-5 (13) above a king-high straight (12)
        {"2s 3d 4h  9s 9d Kh 4c 2d  9h 9c Qh 7c 3d", false},  // both pair of nines: equal here
        {"5s 5d Kh  5h 5c Qc 7c 3d  As Ad 8h 8c 8d", false},
        {"Qs Qd 2h  Ks Kd 3h 3c 2d  Kh Kc 9h 9c 4d", false},  // K-K-3-3 equals K-K-9-9 here
        {"As Ad 2h  3s 3d 5h 7c 9d  Ks Kd Kh 2c 2d", true},
    };
    for (const auto& [hand, fouled] : cases) EXPECT_EQ(B::checkBinhLung(laidOut(hand)), fouled) << hand;
}

// A code is 13 x (suit - 1) + rank - 1, so 3c is 13 + 2 = 15.
TEST(BinhCodeEvaluator, RowsFollowEachCardsRowNumber) {
    std::vector<Card> hand = laidOut("2s 3d 4h  9s 9d Kh 4c 2d  9h 9c Qh 7c 3c");
    std::swap(hand[0].indexChi_Binh, hand[12].indexChi_Binh);
    EXPECT_EQ(B::getIndexRow(hand, 3), (std::vector<int>{1, 2, 12}));
    // 3c, 3d and 4h as codes, ascending
    EXPECT_EQ(B::getValuesRow(hand, 3), (std::vector<int>{15, 28, 42}));
    EXPECT_EQ(B::getIndexRow(hand, 1), (std::vector<int>{0, 8, 9, 10, 11}));
}

}  // namespace
