// devserver's own Mau Binh rules: how rows compare, the foul, the special hands, what one hand wins from another,
// and the bots' arrangement. Cards are written as the wire's Mau Binh codes; the helper below spells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "tools/devserver/MauBinhRules.h"

using namespace devserver::maubinh;

namespace {

// "2s" "10h" "As": rank (2..10, J, Q, K, A) and suit (s spades, c clubs, d diamonds, h hearts).
int card(const std::string& name) {
    const std::string rank = name.substr(0, name.size() - 1);
    const std::string faces = "JQKA";
    const int n = faces.find(rank) != std::string::npos && rank.size() == 1 ? 11 + static_cast<int>(faces.find(rank))
                                                                            : std::stoi(rank);
    const int s = static_cast<int>(std::string("scdh").find(name.back())) + 1;
    return n + 13 * s - 14;
}

Codes cards(const std::string& names) {
    Codes out;
    std::istringstream in(names);
    for (std::string c; in >> c;) out.push_back(card(c));
    return out;
}

// Front, middle and back rows, separated by "|".
Codes hand(const std::string& rows) {
    std::string spaced = rows;
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    return cards(spaced);
}

int sign(std::strong_ordering o) {
    return o > 0 ? 1 : o < 0 ? -1 : 0;
}

TEST(DevServerMauBinhRules, CodesSpellTheirCards) {
    EXPECT_EQ(card("2s"), 1);
    EXPECT_EQ(card("As"), 13);
    EXPECT_EQ(card("2c"), 14);
    EXPECT_EQ(card("Ah"), 52);
    EXPECT_EQ(rankOf(card("10d")), 10);
    EXPECT_EQ(suitOf(card("10d")), 3);
}

TEST(DevServerMauBinhRules, RowsCompareByCategoryThenTheirTellingRanks) {
    const struct {
        const char* a;
        const char* b;
        int want;  // 1: a is stronger, -1: weaker, 0: level
    } cases[] = {
        {"9s 9c 9d 9h 2s", "8s 8c 8d 8h Ks", 1},   // the four decides, never the fifth card
        {"As 2c 3d 4h 5s", "2s 3c 4d 5h 6s", -1},  // the ace is low in A-2-3-4-5
        {"As 2c 3d 4h 5s", "Ad 2h 3s 4c 5d", 0},
        {"10s Jc Qd Kh As", "9s 10c Jd Qh Ks", 1},
        {"Ks Kc 5d 5h 9s", "Kd Kh 5s 5c 7d", 1},    // two pairs: the fifth card last
        {"Ks Kc 6d 6h 2s", "Kd Kh 5s 5c As", 1},    // the lower pair before the fifth card
        {"2s 4s 6s 8s 10s", "9c 10d Jh Qs Kc", 1},  // a flush beats a straight
        {"2d 4d 6d 9d Jd", "2h 4h 7h 9h Jh", -1},   // flushes by their ranks, down to the second lowest
        {"3s 3c 3d 2h 2s", "Ad Kd 9d 5d 2d", 1},    // a full house beats a flush
        {"2s 3s 4s 5s 6s", "Ad Ac Ah As Kc", 1},    // a straight flush beats four of a kind
        {"As Kc 9d 7h 3s", "Ad Kh 9s 7c 2d", 1},    // high cards down to the lowest
        {"As Kc 9d 7h 3s", "Ad Kh 9s 7c 3d", 0},
        {"7s 7c 9d", "7d 7h 4s", 1},  // front rows: the single beside the pair
        {"7s 7c 7d", "As Ac Kd", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " against " + c.b);
        EXPECT_EQ(sign(strengthOf(cards(c.a)) <=> strengthOf(cards(c.b))), c.want);
    }
}

TEST(DevServerMauBinhRules, AHandIsFouledWhenARowBeatsTheOneBehindIt) {
    const struct {
        const char* hand;
        bool fouled;
    } cases[] = {
        {"As Ac Kd | Ks Kc 2d 3h 4s | Qs Qc Jd Jh 5s", true},    // the front pair above the middle pair
        {"9s 9c Qd | 9d 9h Ks 4c 2d | 3s 3c 3d 7h 8s", false},   // the middle's king above the front's queen
        {"2s 3c 5d | 6s 6c 7d 7h 8s | 9s 9c Jd Qh Ks", true},    // the middle's two pairs above the back's pair
        {"2s 3c 9d | 2d 3h 4s 7c 9h | 10s Jc Qd Kh As", false},  // 9 7 4 against 9 3 2
        {"Qs Kc Ad | As 2c 3d 4h 5s | 9s 10c Jd Qh Kh", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(fouled(hand(c.hand)), c.fouled);
    }
}

TEST(DevServerMauBinhRules, SpecialHandsByTheirPriority) {
    const struct {
        const char* hand;
        int special;
    } cases[] = {
        {"2s 3s 4s | 5s 6s 7s 8s 9s | 10s Js Qs Ks As", 15},
        {"2s 3c 4d | 5h 6s 7c 8d 9h | 10s Jc Qd Kh As", 14},
        {"2s 2c 4s | 5c 6s 7c 8s 9c | 10s Jc Qs Kc Ac", 13},
        {"2s 2d 4s | 4d 6s 6d 8s 8d | 10s 10h Qs Qh Ah", 12},
        {"2s 2d 2c | 2h 6s 6d 8s 8d | 10s 10h Qs Qh Ah", 0},  // four of a kind and four pairs are no six pairs
        {"2h 5h 9h | 2d 6d 8d Jd Kd | 4s 7s 10s Qs As", 11},
        {"2h 5c 9h | 2d 6d 8d Jd Kd | 4s 7s 10s Qs As", 0},  // the front cards must share a suit too
        {"Qh Kc Ad | 2s 3c 4d 5h 6s | 8c 9d 10h Js Qc", 10},
        {"Ah 2c 3d | 4s 5c 6d 7h 8s | 9c 10d Jh Qs Kc", 14},  // also three straights: the dragon comes first
        {"Kh Ac 2d | 3s 4c 5d 6h 7s | 8c 9d 10h Js Qc", 14},
        {"Kh Ac 2d | 3s 4c 5d 6h 7s | 8c 9d 10h Js 8h", 0},  // K-A-2 is no front straight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(special(hand(c.hand)), c.special);
    }
}

TEST(DevServerMauBinhRules, WhatOneHandWinsFromAnother) {
    const Codes a = hand("Ah Kd 3c | 7s 7c 7d 7h 2h | 8s 9s 10s Js Qs");  // middle four, back straight flush
    const Codes b = hand("Ad Kc 4s | 5s 5c 6d 8h 9h | 2d 2c 3h 3s 4c");
    const Codes c = hand("Jd Jc 2s | 10d 10c 8c 8d 2h | 4d 5d 7d 9d Qd");  // every row above b's
    const Codes fouledHand = hand("As Ac Kd | 2s 3c 5d 7h 9s | Ks Kh Qd Qh Jc");
    const Codes spades = hand("2s 3s 4s | 5s 6s 7s 8s 9s | 10s Js Qs Ks As");
    const struct {
        const char* what;
        const Codes& x;
        const Codes& y;
        std::int64_t stakes;
    } cases[] = {
        {"the front lost, the middle four of a kind and the back straight flush won", a, b, -1 + 7 + 5},
        {"the same seen from the other side", b, a, 1 - 7 - 5},
        {"all three rows won: twice their sum", c, b, 2 * 3},
        {"a fouled hand loses six to a sound one", b, fouledHand, 6},
        {"two fouled hands are level", fouledHand, fouledHand, 0},
        {"a special hand wins its stakes, fouled or sound", spades, fouledHand, 36},
        {"a sound hand loses to a special one", a, spades, -36},
        {"equal specials are level", spades, spades, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(stakesWon(t.x, t.y), t.stakes);
    }
    EXPECT_EQ(rowStakes(row(c, 0), 0), 1);
    EXPECT_EQ(rowStakes(cards("7s 7c 7d"), 0), 3);
    EXPECT_EQ(rowStakes(cards("3s 3c 3d 2h 2s"), 1), 2);
    EXPECT_EQ(rowStakes(cards("3s 3c 3d 2h 2s"), 2), 1);
    EXPECT_EQ(rowStakes(cards("2s 3s 4s 5s 6s"), 1), 9);
    EXPECT_EQ(rowStakes(cards("Ad Ac Ah As Kc"), 2), 4);
}

// Whatever is dealt, a bot lays out exactly its cards, in a sound arrangement.
TEST(DevServerMauBinhRules, TheBotsArrangementIsSoundAndHoldsItsCards) {
    std::mt19937 rng(5);
    for (int deal = 0; deal < 40; ++deal) {
        Codes deck(52);
        for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(deck.begin(), deck.end(), rng);
        const Codes dealt(deck.begin(), deck.begin() + 13);
        const Codes arranged = botArrangement(dealt);
        Codes a = arranged, d = dealt;
        std::sort(a.begin(), a.end());
        std::sort(d.begin(), d.end());
        ASSERT_EQ(a, d) << "deal " << deal;
        EXPECT_FALSE(fouled(arranged)) << "deal " << deal;
    }
    // A hand with a four of a kind and a flush at hand keeps them.
    const Codes arranged = botArrangement(cards("9s 9c 9d 9h 2d 4d 6d 8d Jd 3s 5c 7h Kh"));
    EXPECT_GE(strengthOf(row(arranged, 2)).category, FOUR);
    EXPECT_GE(strengthOf(row(arranged, 1)).category, FLUSH);
}

}  // namespace
