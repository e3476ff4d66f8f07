// devserver's own Dummy rules: codes, points, melds, what a laid meld takes, the greedy meld cover and the bots'
// pick-up from the row.
#include <gtest/gtest.h>

#include "tools/devserver/DummyRules.h"

namespace {

using namespace devserver::dummy;

// Suits 1 spades, 2 clubs, 3 diamonds, 4 hearts.
int c(int rank, int suit) {
    // The arguments swap places here: the tests write rank first, codeOf takes the suit first.
    return codeOf(suit, rank);
}

// Codes run through a suit from 2 up to the ace (14) before the next suit starts: the ace of
// spades is 13, the ace of hearts 3 * 13 + 13 = 52.
TEST(DummyRules, CodesAndPoints) {
    EXPECT_EQ(c(2, 1), 1);
    EXPECT_EQ(c(14, 1), 13);
    EXPECT_EQ(c(14, 4), 52);
    // The round trip over all 52 codes shows that no two codes share a suit and rank.
    for (int code = 1; code <= 52; ++code) EXPECT_EQ(codeOf(suitOf(code), rankOf(code)), code);
    struct Case {
        int code, points;
    };
    // The pairs set the special cards against their plain neighbours: the queen of spades and the
    // two of clubs are 50 each, while the queen of hearts is 10 and the two of diamonds 5.
    for (const Case& k : {Case{c(5, 4), 5}, Case{c(10, 3), 10}, Case{c(13, 1), 10}, Case{c(14, 2), 15},
                          Case{c(12, 1), 50}, Case{c(2, 2), 50}, Case{c(12, 4), 10}, Case{c(2, 3), 5}})
        EXPECT_EQ(points(k.code), k.points) << k.code;
    EXPECT_EQ(handSize(2), 11);
    EXPECT_EQ(handSize(4), 7);
}

TEST(DummyRules, MeldsAndWhatTheyTake) {
    struct Case {
        Codes cards;
        bool meld;
    };
    // The ace only ends a run: queen, king, ace is a meld and ace, two, three is not. The order
    // given does not matter, as 5, 7, 6 shows, but a run needs one suit, no gap and at least three
    // cards.
    const Case cases[] = {
        {{c(7, 1), c(7, 2), c(7, 3)}, true},
        {{c(7, 1), c(7, 2), c(7, 3), c(7, 4)}, true},
        {{c(12, 4), c(13, 4), c(14, 4)}, true},
        {{c(14, 4), c(2, 4), c(3, 4)}, false},
        {{c(5, 3), c(7, 3), c(6, 3)}, true},
        {{c(5, 3), c(6, 3), c(7, 1)}, false},
        {{c(5, 3), c(6, 3)}, false},
        {{c(5, 3), c(6, 3), c(8, 3)}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(isMeld(k.cards), k.meld);
    // A set takes its missing fourth suit and is then full; a run grows at either end, in its own
    // suit only.
    EXPECT_TRUE(extends({c(9, 1), c(9, 4), c(9, 3)}, c(9, 2)));
    EXPECT_FALSE(extends({c(9, 1), c(9, 4), c(9, 3), c(9, 2)}, c(10, 2)));
    EXPECT_TRUE(extends({c(5, 3), c(6, 3), c(7, 3)}, c(4, 3)));
    EXPECT_TRUE(extends({c(5, 3), c(6, 3), c(7, 3)}, c(8, 3)));
    EXPECT_FALSE(extends({c(5, 3), c(6, 3), c(7, 3)}, c(8, 1)));
}

TEST(DummyRules, CoversAHandWithDisjointMelds) {
    // A run of spades 4..7 and three eights, one of them a spade beside the run: runs go first, so the 8S joins
    // the run and the eights left are two.
    const Codes hand = {c(4, 1), c(5, 1), c(6, 1), c(7, 1), c(8, 1), c(8, 2), c(8, 3), c(13, 4)};
    const auto melds = meldsIn(hand);
    ASSERT_EQ(melds.size(), 1u);
    EXPECT_EQ(melds[0], (Codes{c(4, 1), c(5, 1), c(6, 1), c(7, 1), c(8, 1)}));
    EXPECT_EQ(leftOver(hand), sorted({c(8, 2), c(8, 3), c(13, 4)}));
    EXPECT_EQ(highest(leftOver(hand)), c(13, 4));

    // Two sets with no card in common are both found, and only the jack stays over.
    const Codes sets = {c(9, 1), c(9, 2), c(9, 4), c(3, 2), c(3, 3), c(3, 4), c(11, 1)};
    EXPECT_EQ(meldsIn(sets).size(), 2u);
    EXPECT_EQ(leftOver(sets), (Codes{c(11, 1)}));
}

TEST(DummyRules, PicksUpTheNewestRowCardThatMakesAMeld) {
    struct Case {
        const char* what;
        Codes row, hand;
        int index;  // -1: none
        Codes meld;
    };
    // In "the newest of two" the 6 of clubs at index 0 would complete 5-6-7 and the king at index
    // 1 a set; the later index wins. In the last case the set would use both kings and leave the
    // hand with nothing, so no pick-up is offered.
    const Case cases[] = {
        {"a set with two of the hand",
         {c(9, 1), c(4, 2), c(13, 3)},
         {c(13, 1), c(13, 4), c(2, 3)},
         2,
         {c(13, 3), c(13, 1), c(13, 4)}},
        {"a run on either side", {c(6, 2), c(10, 1)}, {c(5, 2), c(7, 2), c(12, 4)}, 0, {c(5, 2), c(6, 2), c(7, 2)}},
        {"the newest of two",
         {c(6, 2), c(13, 3)},
         {c(5, 2), c(7, 2), c(13, 1), c(13, 4), c(2, 3)},
         1,
         {c(13, 3), c(13, 1), c(13, 4)}},
        {"nothing fits", {c(6, 2), c(13, 3)}, {c(2, 1), c(9, 4)}, -1, {}},
        {"a hand that would be emptied keeps its cards", {c(13, 3)}, {c(13, 1), c(13, 4)}, -1, {}},
    };
    for (const Case& k : cases) {
        const auto up = pickUp(k.row, k.hand);
        // An expected miss ends here, so that the checks below read up only where there is one.
        if (k.index < 0) {
            EXPECT_FALSE(up) << k.what;
            continue;
        }
        ASSERT_TRUE(up) << k.what;
        EXPECT_EQ(up->index, k.index) << k.what;
        // Melds come back sorted, while the cases list the row's card first for reading, so the
        // expected side is sorted before comparing.
        EXPECT_EQ(up->meld, sorted(k.meld)) << k.what;
    }
}

}  // namespace
