// devserver's own Sam rules: what cards form, which play beats which (suits never count), and the bots' answers.
#include <gtest/gtest.h>

#include "SheddingCards.h"
#include "tools/devserver/SamRules.h"

using namespace shedding_cards;
using devserver::sam::beats;
using devserver::sam::botAnswer;
using devserver::sam::classify;
using devserver::sam::Kind;

namespace {

// The length counts ranks in a row, so cards of one rank have length 1 however many they are. The
// top is the highest rank, with the ace as 14 and the two as 15: 10 J Q K A gives length 5 and top
// 14.
TEST(DevServerSamRules, WhatCardsForm) {
    const struct {
        const char* cards;
        std::optional<Kind> kind;
        int length, top;
    } cases[] = {
        {"9c", Kind::Single, 1, 9},         {"9c 9h", Kind::Pair, 1, 9},
        {"2s 2c 2d", Kind::Triple, 1, 15},  {"Ks Kc Kd Kh", Kind::Four, 1, 13},
        {"3s 4c 5d", Kind::Straight, 3, 5}, {"10s Jc Qd Kh As", Kind::Straight, 5, 14},
        {"Ks As 2s", std::nullopt, 0, 0},                                         // no two in a straight
        {"3s 4c 6d", std::nullopt, 0, 0},   {"3s 3c 4d 4h", std::nullopt, 0, 0},  // Sam has no runs of pairs
        {"3s 4s", std::nullopt, 0, 0},      {"", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto combo = classify(cards(c.cards));
        ASSERT_EQ(combo.has_value(), c.kind.has_value());
        // Rows that form nothing stop here, since neither optional may be dereferenced; their
        // zeros for length and top are never compared.
        if (!combo) continue;
        EXPECT_EQ(combo->kind, *c.kind);
        EXPECT_EQ(combo->length, c.length);
        EXPECT_EQ(combo->top, c.top);
    }
    // Raw codes reach what card names can hardly express: the same code twice would otherwise look
    // like a pair, and 53 is one past a deck of 52.
    EXPECT_FALSE(classify({1, 1})) << "a card twice";
    EXPECT_FALSE(classify({53}));
}

// Both sides are dereferenced straight from classify, so a new row has to use cards that form
// something. A higher rank is not enough: two nines lose to a single eight because the kinds
// differ.
TEST(DevServerSamRules, WhichPlayBeatsTheTable) {
    const struct {
        const char* play;
        const char* table;
        bool beats;
    } cases[] = {
        {"9s", "8h", true},
        {"9s", "9h", false},  // the suit does not count
        {"9s 9c", "8d 8h", true},
        {"9s 9c", "8d", false},
        {"4s 5c 6d", "3h 4h 5h", true},
        {"4s 5c 6d 7h", "3h 4h 5h", false},  // straights of one length
        {"3s 3c 3d 3h", "2h", true},         // four of a kind on a single two
        {"3s 3c 3d 3h", "2h 2d", false},
        {"2s", "Ah", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " on " + c.table);
        EXPECT_EQ(beats(*classify(cards(c.play)), *classify(cards(c.table))), c.beats);
    }
}

TEST(DevServerSamRules, TheBotsAnswerWithTheLowestThatBeats) {
    // Where several plays would beat the table, the lowest is expected: 5 to 9 on 3 4 5 gives 5 6
    // 7, but without the 6 the first run that fits is 7 8 9.
    const struct {
        const char* hand;
        const char* table;
        const char* answer;
    } cases[] = {
        {"9c 4h Kd", "", "4h"},
        {"9c 4h Kd", "8s", "9c"},
        {"9c 4h Kd", "Ks", ""},
        {"9c 9d 4h 4s", "3s 3c", "4s 4h"},
        {"5c 6d 7h 8s 9s", "3h 4h 5h", "5c 6d 7h"},
        {"4c 5d 7h 8s 9s", "3h 4h 5h", "7h 8s 9s"},
        {"7s 7c 7d 7h Ks", "2h", "7s 7c 7d 7h"},
        {"7s 7c 7d Ks", "2h", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " on " + c.table);
        // The answer is compared as text, so the order of its cards counts too: fours held as 4h
        // 4s are expected back as 4s 4h.
        EXPECT_EQ(names(botAnswer(cards(c.hand), cards(c.table))), c.answer);
    }
}

}  // namespace
