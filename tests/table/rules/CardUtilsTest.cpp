/*
 * Checks how CardUtils classifies, scores and orders cards, with hands written as text and turned
 * into cards by the fixtures. Most hands use the numbering where the two is rank 15, so many cases
 * sit where rank arithmetic and game rules part: runs around the ace and two, and the low ace of
 * Ta La. Classifiers that take card codes are also tried with a face-down card. The sorting tests
 * turn the result back into text to compare the whole order at once.
 */
#include "table/rules/CardUtils.h"

#include <gtest/gtest.h>

#include "table/rules/CardFixtures.h"

namespace {

using fixtures::show;
using fixtures::tl;
using GroupType = CardUtils::GroupType;

struct TypeCase {
    const char* hand;
    GroupType type;
};

TEST(XiToClassification, NamedHands) {
    // Several hands appear shuffled or with their groups swapped, because the result must not
    // depend on card order. Straights and flushes need five cards: 7s 8s 9s 10s is just Single,
    // while pairs and larger groups count in shorter hands too.
    const TypeCase cases[] = {
        {"7s 8s 9s 10s Js", GroupType::FiveFlushStraight},
        {"10h Jh Qh Kh Ah", GroupType::FiveFlushStraight},
        {"Js 9s 7s 10s 8s", GroupType::FiveFlushStraight},
        {"Ks Kh Kd 9c 9h", GroupType::FullHouse},
        {"9c 9h Ks Kh Kd", GroupType::FullHouse},
        {"As Ah Ad Ac 7c", GroupType::FourOfAKind},
        {"7c As Ah Ad Ac", GroupType::FourOfAKind},
        {"7d 9d Jd Kd Ad", GroupType::FiveFlush},
        {"7d 8c 9d 10h Js", GroupType::FiveStraight},
        {"10d Jc Qd Kh As", GroupType::FiveStraight},
        {"8d 8c 8h Kh As", GroupType::ThreeOfAKind},
        {"8d 8c Kh Ks As", GroupType::TwoPair},
        {"8d 8c Kh 9s As", GroupType::Pair},
        {"7d 8c 9h Jh Kd", GroupType::Single},
        // hands of fewer than five cards
        {"8d 8c Kh Ks", GroupType::TwoPair},
        {"8d 8c 8h Ks", GroupType::ThreeOfAKind},
        {"8d 8c 8h 8s", GroupType::FourOfAKind},
        {"8d 8c Kh", GroupType::Pair},
        {"8d Kh", GroupType::Single},
        {"7s 8s 9s 10s", GroupType::Single},
    };
    for (const TypeCase& c : cases) {
        auto cards = tl(c.hand);
        EXPECT_EQ(CardUtils::getGroupCardType_XiTo(cards), c.type) << c.hand;
    }
}

TEST(XiToClassification, AFaceDownCardMakesTheHandUnknown) {
    // The int overload takes Xi To codes. Codes 1 to 5 are the seven to the jack of spades, and a
    // single 0 among them outweighs the other cards.
    EXPECT_EQ(CardUtils::getGroupCardType_XiTo(std::vector<int>{1, 2, 0, 4, 5}), GroupType::Unknown);
    EXPECT_EQ(CardUtils::getGroupCardType_XiTo(std::vector<int>{1, 2, 3, 4, 5}), GroupType::FiveFlushStraight);
    EXPECT_STREQ(CardUtils::getGroupTypeTextKey(GroupType::Unknown), "gameplay_group_card_type_unknown");
    // A value with no text must give an empty string; EXPECT_STREQ would fail on a null pointer.
    EXPECT_STREQ(CardUtils::getGroupTypeTextKey(static_cast<GroupType>(42)), "");
}

TEST(LiengClassification, NamedHands) {
    // A run may start at the ace or the two but not wrap around, so K A 2 is Single. Three of a
    // kind and runs come before BoDoi: K K K and J Q K consist of picture cards, yet get the
    // higher type. A plain pair such as 5 5 9 has no type of its own.
    const TypeCase cases[] = {
        {"Ks Ah 2d", GroupType::Single},       {"As 2h 3d", GroupType::Lieng},        {"2s 3h 4d", GroupType::Lieng},
        {"Qs Kh Ad", GroupType::Lieng},        {"Js Qh Kd", GroupType::Lieng},        {"Js Jh Qd", GroupType::BoDoi},
        {"Ks Kh Kd", GroupType::ThreeOfAKind}, {"2s 2h 2d", GroupType::ThreeOfAKind}, {"5s 5h 9d", GroupType::Single},
        {"3s 4h 5d", GroupType::Lieng},        {"Js Qh", GroupType::BoDoi},
    };
    for (const TypeCase& c : cases) {
        auto cards = tl(c.hand);
        EXPECT_EQ(CardUtils::getGroupCardType_Lieng(cards), c.type) << c.hand;
    }
    EXPECT_EQ(CardUtils::getGroupCardType_Lieng(std::vector<int>{0, 5, 6}), GroupType::Unknown);
}

TEST(LiengScore, PointsModuloTen) {
    auto codes = [](const std::string& text) {
        std::vector<int> out;
        for (const Card& c : tl(text)) out.push_back(c.encode_lieng());
        return out;
    };
    // The ace counts 1, the two 2 despite its rank of 15, and ten to king 10. A 5 K makes 1 + 5 +
    // 10 = 16, hence 6; 10 J Q makes 30, hence 0.
    const std::pair<const char*, int> cases[] = {
        {"As 5h Kd", 6}, {"9s 8h 7d", 4}, {"10s Jh Qd", 0}, {"2s 2h 2d", 6}, {"9s 9h 3d", 1},
    };
    for (const auto& [hand, score] : cases) EXPECT_EQ(CardUtils::getLiengScore(codes(hand)), score) << hand;
}

struct ShapeCase {
    const char* cards;
    bool tienLenStraight;
    bool samStraight;
};

TEST(PlayShapes, StraightsOfTienLenAndSam) {
    // The ace ends a run in both games, but only Sam lets it or the two start one, and neither
    // game runs through K A 2. The last hand repeats the ten after an unbroken run from three, so
    // a check of the lowest and highest rank alone would not do.
    const ShapeCase cases[] = {
        {"Js Qh Kd As", true, true}, {"Qs Kh Ad 2c", false, false},
        {"As 2h 3d", false, true},   {"3d As 2h", false, true},
        {"2s 3h 4d", false, true},   {"3h 4d 2s", false, true},
        {"Ks As 2h", false, false},  {"3s 4s", false, false},
        {"3s 4s 6s", false, false},  {"3s 4s 5s 6h 7d 8c 9c 10c 10d", false, false},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(CardUtils::isStraight(tl(c.cards)), c.tienLenStraight) << c.cards;
        EXPECT_EQ(CardUtils::isStraight_Sam(tl(c.cards)), c.samStraight) << c.cards;
    }
}

TEST(PlayShapes, GroupsAndRunsOfPairs) {
    EXPECT_TRUE(CardUtils::isPairs(tl("8s 8d")));
    EXPECT_FALSE(CardUtils::isPairs(tl("8s 9d")));
    // Exactly one pair is meant, so a third card of the same rank makes it false.
    EXPECT_FALSE(CardUtils::isPairs(tl("8s 8d 8h")));
    EXPECT_TRUE(CardUtils::isThreeOfAKind(tl("8s 8d 8h")));
    EXPECT_TRUE(CardUtils::isFourOfAKind(tl("8s 8d 8h 8c")));
    EXPECT_FALSE(CardUtils::isFourOfAKind(tl("8s 8d 8h 9c")));
    EXPECT_TRUE(CardUtils::isThreePairsStraight(tl("4s 4c 5s 5d 6c 6h")));
    EXPECT_TRUE(CardUtils::isThreePairsStraight(tl("Qs Qc Ks Kd Ac Ah")));
    // Ranks 13, 14, 15 do follow one another, so the twos have to be ruled out explicitly.
    EXPECT_FALSE(CardUtils::isThreePairsStraight(tl("Ks Kc As Ad 2c 2h")));
    EXPECT_FALSE(CardUtils::isThreePairsStraight(tl("4s 4c 5s 6d 6c 6h")));
}

TEST(TaLaMelds, FourOfAKindAndSameSuitRuns) {
    EXPECT_TRUE(CardUtils::checkTuQuy(tl("9s 9h 9d 9c")));
    EXPECT_FALSE(CardUtils::checkTuQuy(tl("9s 9h 9d")));
    EXPECT_TRUE(CardUtils::checkSanhTala(tl("Ah 2h 3h")));
    EXPECT_TRUE(CardUtils::checkSanhTala(tl("3h Ah 2h")));
    // The ace is low in Ta La, so it cannot follow the king even though its rank is 14.
    EXPECT_FALSE(CardUtils::checkSanhTala(tl("Qh Kh Ah")));
    EXPECT_TRUE(CardUtils::checkSanhTala(tl("Jh Qh Kh")));
    EXPECT_FALSE(CardUtils::checkSanhTala(tl("Jh Qd Kh")));
}

TEST(CardOrders, EachOrderSortsAsNamed) {
    const auto cards = tl("As 2h 3d Kc");
    // Copies the hand for each comparator, so no order starts from the result of the one before.
    auto sorted = [&](auto compare) {
        auto c = cards;
        sortCards(c, compare);
        return show(c);
    };
    EXPECT_EQ(sorted(CardUtils::ComparisionTienLen), "3d Kc As 2h");
    EXPECT_EQ(sorted(CardUtils::ComparisionTala1), "As 2h 3d Kc");
    // The two goes last here, below the three, although its rank of 15 is the highest number in
    // the hand.
    EXPECT_EQ(sorted(CardUtils::ComparisionTala2), "As Kc 3d 2h");
    auto xiTo = tl("7h As 9d Kc");
    sortCards(xiTo, CardUtils::ComparisionXiTo);
    EXPECT_EQ(show(xiTo), "As Kc 9d 7h");
    // Mau Binh numbering makes the two rank 2, below the ace. Both Dummy orders place suits as
    // spades, hearts, clubs, diamonds, which is not the order of the suit numbers. The first sorts
    // by rank and then suit, the second by suit and then rank, which moves the ace of spades up
    // beside the two of spades.
    const auto dummy = fixtures::mb("2d 2c 2h 2s As");
    auto d = dummy;
    sortCards(d, CardUtils::ComparisionDummy1);
    EXPECT_EQ(show(d), "2s 2h 2c 2d As");
    d = dummy;
    sortCards(d, CardUtils::ComparisionDummy2);
    EXPECT_EQ(show(d), "2s As 2h 2c 2d");
    // Lieng treats nines of different suits as equal, while Tien Len lets the suit decide, with
    // spades below hearts.
    EXPECT_EQ(CardUtils::ComparisionLieng(Card(1, 9), Card(4, 9)), 0);
    EXPECT_EQ(CardUtils::ComparisionTienLen(Card(1, 9), Card(4, 9)), -1);
    EXPECT_EQ(CardUtils::ComparisionChan(CardChan::decode(33), CardChan::decode(1)), 1);
    // Codes 1 and 2 are copies of one face, so the order must not separate them.
    EXPECT_EQ(CardUtils::ComparisionChan(CardChan::decode(2), CardChan::decode(1)), 0);
}

}  // namespace
