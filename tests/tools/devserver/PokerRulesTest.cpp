// devserver's own ranking of poker hands: the kind of five cards, the order of two hands (kind, then the ranks
// that count, never the suits), the best five of seven, and the hands a bot raises with.
#include <gtest/gtest.h>

#include "PokerCards.h"
#include "tools/devserver/PokerRules.h"

namespace {

using devserver::poker::best;
using devserver::poker::Kind;
using devserver::poker::rankFive;
using devserver::poker::resultCode;
using devserver::poker::worthARaise;
using devserver_test::pokerCode;
using devserver_test::pokerCodes;

TEST(PokerRulesOfDevserver, TheWireCodesAreTwoToAceSuitBySuit) {
    EXPECT_EQ(pokerCode("2s"), 1);
    EXPECT_EQ(pokerCode("As"), 13);
    EXPECT_EQ(pokerCode("2c"), 14);
    EXPECT_EQ(pokerCode("Ah"), 52);
    EXPECT_EQ(devserver::poker::rankOf(13), 14);
    EXPECT_EQ(devserver::poker::suitOf(14), 2);
    EXPECT_EQ(devserver::poker::rankOf(27), 2);
}

TEST(PokerRulesOfDevserver, FiveCardsMakeTheirKind) {
    struct Case {
        const char* cards;
        Kind kind;
        int code;  // "S" of a finish
    };
    const Case cases[] = {
        {"As Kd 9c 7h 3s", Kind::HighCard, 1},      {"9s 9d Kc 7h 3s", Kind::Pair, 2},
        {"9s 9d Kc Kh 3s", Kind::TwoPair, 3},       {"9s 9d 9c Kh 3s", Kind::Three, 4},
        {"5s 6d 7c 8h 9s", Kind::Straight, 5},      {"As 2d 3c 4h 5s", Kind::Straight, 5},
        {"Ts Jd Qc Kh As", Kind::Straight, 5},      {"Qs Kd Ac 2h 3s", Kind::HighCard, 1},
        {"2h 7h 9h Jh Kh", Kind::Flush, 6},         {"9s 9d 9c Kh Ks", Kind::FullHouse, 7},
        {"9s 9d 9c 9h Ks", Kind::Four, 8},          {"As 2s 3s 4s 5s", Kind::StraightFlush, 9},
        {"Th Jh Qh Kh Ah", Kind::StraightFlush, 9},
    };
    for (const Case& c : cases) {
        const auto hand = rankFive(pokerCodes(c.cards));
        EXPECT_EQ(hand.kind, c.kind) << c.cards;
        EXPECT_EQ(resultCode(hand.kind), c.code) << c.cards;
    }
    EXPECT_THROW(rankFive(pokerCodes("As Kd 9c 7h")), std::invalid_argument);
}

TEST(PokerRulesOfDevserver, HandsOfOneKindAreOrderedByTheRanksThatCountNeverBySuit) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    const Case cases[] = {
        {"9s 9d Ac Kh Qs", "Ts Td 2c 3h 4s"},  // the pair before the kickers
        {"9s 9d Kc 7h 3s", "9c 9h Kd 7s 4d"},  // the last kicker
        {"Ks Kd 2c 2h As", "Ks Kh 3c 3h 4s"},  // the lower pair of two pairs
        {"2s 2d 2c Ah As", "3s 3d 3c 4h 4s"},  // a full house by its three
        {"As 2d 3c 4h 5s", "2s 3d 4c 5h 6s"},  // the wheel is the lowest straight
        {"As Kd 9c 7h 3s", "9s 9d 3c 4h 5s"},  // a pair beats any high card
        {"5s 6d 7c 8h 9s", "2h 4h 6h 8h Th"},  // a flush beats a straight
        {"2h 4h 6h 8h Th", "3s 3d 3c 4h 4s"},  // a full house beats a flush
    };
    for (const Case& c : cases) {
        const auto low = rankFive(pokerCodes(c.lower)), high = rankFive(pokerCodes(c.higher));
        EXPECT_TRUE(low < high) << c.lower << " < " << c.higher;
        EXPECT_FALSE(high < low) << c.higher << " < " << c.lower;
    }
    // The same ranks in other suits tie: the pot is split.
    EXPECT_TRUE(rankFive(pokerCodes("As Kd 9c 7h 3s")) == rankFive(pokerCodes("Ah Ks 9d 7c 3h")));
    EXPECT_FALSE(rankFive(pokerCodes("As Kd 9c 7h 3s")) == rankFive(pokerCodes("Ah Ks 9d 7c 2h")));
}

TEST(PokerRulesOfDevserver, TheBestFiveOfSevenCards) {
    struct Case {
        const char* seven;  // two in hand, then the board
        Kind kind;
        const char* five;  // the best five, in the order dealt
    };
    const Case cases[] = {
        {"Ah Kh 2h 7h 9h 9s 9d", Kind::Flush, "Ah Kh 2h 7h 9h"},
        {"9c 2d 2h 7h 9h 9s 2s", Kind::FullHouse, "9c 2d 2h 9h 9s"},
        {"As 3d 2h 4c 5h Kd Kc", Kind::Straight, "As 3d 2h 4c 5h"},
        {"6s 3d 2h 4c 5h Kd Ac", Kind::Straight, "6s 3d 2h 4c 5h"},
        {"2c 3c Ts Js Qs Ks As", Kind::StraightFlush, "Ts Js Qs Ks As"},
        {"2c 3d 5s 7h 9c Jd Kh", Kind::HighCard, "5s 7h 9c Jd Kh"},
    };
    for (const Case& c : cases) {
        const auto hand = best(pokerCodes(c.seven));
        EXPECT_EQ(hand.kind, c.kind) << c.seven;
        EXPECT_EQ(hand.cards, pokerCodes(c.five)) << c.seven;
    }
    EXPECT_THROW(best(pokerCodes("As Kd 9c 7h")), std::invalid_argument);
}

TEST(PokerRulesOfDevserver, ABotRaisesWithAPairThatUsesACardInHand) {
    EXPECT_TRUE(worthARaise(pokerCodes("9s 9d"), {}));
    EXPECT_FALSE(worthARaise(pokerCodes("9s Td"), {}));
    EXPECT_TRUE(worthARaise(pokerCodes("9s Td"), pokerCodes("2c 9h 5d")));
    EXPECT_FALSE(worthARaise(pokerCodes("9s Td"), pokerCodes("2c 2h 5d"))) << "the board's own pair is everyone's";
    EXPECT_TRUE(worthARaise(pokerCodes("2s Td"), pokerCodes("2c 2h 5d")));
}

}  // namespace
