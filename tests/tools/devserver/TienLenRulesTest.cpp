// devserver's own Tien Len rules: what cards form, which play beats which (the chops included), what a chop takes,
// and the bots' answers. Cards are written as the wire's Tien Len codes; the helper below spells them.
#include <gtest/gtest.h>

#include <string>

#include "SheddingCards.h"
#include "tools/devserver/TienLenRules.h"

using namespace devserver::tienlen;
using namespace shedding_cards;

namespace {

TEST(TienLenRules, CodesFollowTheWireTable) {
    EXPECT_EQ(card("3s"), 1);
    EXPECT_EQ(card("2s"), 13);
    EXPECT_EQ(card("3c"), 14);
    EXPECT_EQ(card("2h"), 52);
    EXPECT_EQ(strengthOf(1), 0);
    EXPECT_EQ(strengthOf(52), 51);
    EXPECT_LT(strengthOf(card("9c")), strengthOf(card("9d"))) << "suit breaks a tie of rank";
    EXPECT_LT(strengthOf(card("Ah")), strengthOf(card("2s"))) << "the two is the highest rank";
}

TEST(TienLenRules, WhatCardsForm) {
    struct Case {
        const char* cards;
        std::optional<Kind> kind;
        int length;
    };
    const Case cases[] = {
        {"7d", Kind::Single, 1},
        {"9c 9d", Kind::Pair, 1},
        {"Ks Kh Kd", Kind::Triple, 1},
        {"6s 6c 6d 6h", Kind::Four, 1},
        {"3s 4h 5c", Kind::Straight, 3},
        {"10s Jd Qc Kh As", Kind::Straight, 5},
        {"3s 3c 4d 4h 5s 5c", Kind::PairRun, 3},
        {"8s 8c 9d 9h 10s 10c Jd Jh", Kind::PairRun, 4},
        {"2s 2h", Kind::Pair, 1},
        {"", std::nullopt, 0},
        {"9c 10d", std::nullopt, 0},       // two ranks are no pair
        {"Qs Ks As 2d", std::nullopt, 0},  // no two in a straight
        {"Ks Kc As Ac 2s 2c", std::nullopt, 0},
        {"3s 4s 6s", std::nullopt, 0},     // a gap
        {"3s 3c 4d 4h", std::nullopt, 0},  // two pairs in a row are no run
        {"3s 3c 4d 5h 5s", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        auto combo = classify(cards(c.cards));
        ASSERT_EQ(combo.has_value(), c.kind.has_value());
        if (!combo) continue;
        EXPECT_EQ(combo->kind, *c.kind);
        EXPECT_EQ(combo->length, c.length);
    }
    EXPECT_FALSE(classify({1, 1})) << "a card twice";
    EXPECT_FALSE(classify({0})) << "the face-down code";
    EXPECT_FALSE(classify({53}));
}

TEST(TienLenRules, WhichPlayBeatsTheTable) {
    struct Case {
        const char* play;
        const char* table;
        bool beats;
        int multiple;  // what a chop takes, in stakes
    };
    const Case cases[] = {
        // The same kind and length: the highest card decides, suit after rank.
        {"8s", "7h", true, 0},
        {"7h", "7d", true, 0},
        {"7d", "7h", false, 0},
        {"2s", "Ah", true, 0},
        {"9c 9h", "9s 9d", true, 0},
        {"9s 9d", "9c 9h", false, 0},
        {"10s 10c", "9c 9h", true, 0},
        {"Ks Kh Kd", "Qs Qc Qd", true, 0},
        {"4s 5s 6h", "3h 4h 5h", true, 0},
        {"4s 5s 6s", "4h 5h 6d", false, 0},
        {"2c", "2s", true, 0},
        // Kind or length apart: no answer.
        {"9c 9h", "8s", false, 0},
        {"4s 5s 6h 7h", "3h 4h 5h", false, 0},
        {"Ks Kh Kd", "Qs Qc", false, 0},
        // Chops of twos, a black two one stake, a red one two.
        {"3s 3c 4d 4h 5s 5c", "2h", true, 2},
        {"3s 3c 4d 4h 5s 5c", "2s", true, 1},
        {"6s 6c 6d 6h", "2h", true, 2},
        {"6s 6c 6d 6h", "2s 2d", true, 3},
        {"3s 3c 4d 4h 5s 5c", "2s 2d", false, 0},
        {"8s 8c 9d 9h 10s 10c Jd Jh", "2c 2h", true, 3},
        // Chops of chops take three stakes.
        {"6s 6c 6d 6h", "3s 3c 4d 4h 5s 5c", true, 3},
        {"8s 8c 9d 9h 10s 10c Jd Jh", "6s 6c 6d 6h", true, 3},
        {"8s 8c 9d 9h 10s 10c Jd Jh", "3s 3c 4d 4h 5s 5c", true, 3},
        {"7s 7c 7d 7h", "6s 6c 6d 6h", true, 3},
        {"4s 4c 5d 5h 6s 6c", "3s 3c 4d 4h 5s 5c", true, 3},
        {"3s 3c 4d 4h 5s 5c", "6s 6c 6d 6h", false, 0},
        // A four or a run of pairs is no chop of what is not a two or a chop.
        {"6s 6c 6d 6h", "Ah", false, 0},
        {"3s 3c 4d 4h 5s 5c", "Ks Kh", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " on " + c.table);
        auto play = classify(cards(c.play));
        auto table = classify(cards(c.table));
        ASSERT_TRUE(play && table);
        EXPECT_EQ(beats(*play, *table), c.beats);
        EXPECT_EQ(chopMultiple(cards(c.play), cards(c.table)), c.multiple);
    }
}

TEST(TienLenRules, TheBotsAnswerWithTheLowestThatBeats) {
    struct Case {
        const char* hand;
        const char* table;
        const char* answer;  // "" a pass
    };
    const Case cases[] = {
        {"Kh 5d 9c 3c", "", "3c"},  // a lead is the lowest card alone
        {"Kh 5d 9c 3c", "8h", "9c"},
        {"Kh 5d 9c 3c", "Ah", ""},
        {"9s 9h 10c 10d Qs", "9c 9d", "9s 9h"},  // the pair of nines with the heart beats the diamond
        {"9s 9c 10c 10d Qs", "9d 9h", "10c 10d"},
        {"4s 4c 4d Js Jc Jd", "8s 8c 8d", "Js Jc Jd"},
        {"5s 6h 7c 8d 9s", "4h 5h 6d", "5s 6h 7c"},
        {"5s 6h 7c 8d 9s", "5h 6d 7h", "6h 7c 8d"},
        {"5s 6h 7c 8d 9s", "7h 8h 9h", ""},
        {"3s 3c 4d 4h 5s 5c 6s 6c 6d 6h", "2d", "3s 3c 4d 4h 5s 5c"},  // the lowest chop by its highest card
        {"4s 4c 4d 4h 5s 5c 6d 6h 7s 7c", "2d", "4s 4c 4d 4h"},
        {"4s 4c 4d 4h 5s 5c 6d 6h 7s 7c", "2c 2d", "4s 4c 4d 4h"},
        {"3s 3c 4d 4h 5s 5c Ks", "Qh", "Ks"},
        {"7s 7c 7d 7h", "Ah", ""},  // a four is kept for twos
        {"2s 2c 9h", "2d", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " against " + c.table);
        EXPECT_EQ(names(botAnswer(cards(c.hand), cards(c.table))), c.answer);
    }
}

}  // namespace
