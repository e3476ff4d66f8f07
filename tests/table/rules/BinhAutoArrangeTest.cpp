/*
 * Tests the automatic arrangement of a 13-card hand into a front row of 3 and a middle and a back
 * row of 5, from its parts up to the whole. The extractors, which pull one combination out of a
 * list, come first, then the shuffle, then quickTries, xepbai and bestArrangement. Randomness
 * enters as a RandomInt function, so a test can fix the draws or replay them from a seed. An
 * arranged hand is one flat list, front, middle, back, cut at positions 3 and 8.
 */
#include "table/rules/BinhAutoArrange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "table/rules/CardFixtures.h"

namespace {

using B = Binh_CardValues;
using fixtures::mb;
using fixtures::show;
using Cards = std::vector<Card>;

// The engine is held by reference, so it must outlive the returned function, and draws carry on
// where the last one stopped. The bound is exclusive and must be at least 1: a bound of 7 draws 0
// to 6.
RandomInt seeded(std::mt19937& engine) {
    return [&engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); };
}

// The fixed index is cut down to the last valid one: always(8) asked with a bound of 7 gives 6.
RandomInt always(int value) {
    return [value](int bound) { return std::min(value, bound - 1); };
}

// Sorting both sides by code lets two lists be compared whatever their order, and a lost or
// doubled card still shows.
Cards sortedByFace(Cards cards) {
    std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.encode() < b.encode(); });
    return cards;
}

Cards randomHand(std::mt19937& engine) {
    Cards deck;
    for (int code = 1; code <= 52; ++code) deck.push_back(Card::decode_binh(code));
    std::shuffle(deck.begin(), deck.end(), engine);
    return Cards(deck.begin(), deck.begin() + 13);
}

// The extractor works on the caller's list: taken is what it returns, left is what that list must
// hold afterwards. Where taken is nullptr, left repeats the whole list, since a failed extraction
// must remove nothing.
struct ExtractCase {
    const char* what;
    const char* list;
    std::optional<Cards> (*extract)(Cards&);
    const char* taken;  // nullptr: nothing
    const char* left;
};

TEST(BinhExtractors, TakeTheirCombinationOut) {
    const ExtractCase cases[] = {
        {"straight prefers A-2-3-4-5", "6s 3d As 2h 5c 4d Kh", B::getSanh, "2h 3d 4d 5c As", "6s Kh"},
        {"straight at the top", "2s 4d 9h 10c Jd Qs Kc", B::getSanh, "9h 10c Jd Qs Kc", "2s 4d"},
        {"no straight", "2s 4d 6h 8c 10d Qs Ac", B::getSanh, nullptr, "2s 4d 6h 8c 10d Qs Ac"},
        {"full house: lowest three, then lowest pair", "9s 9d 9h 4c 4d Ks Kc Kh 2c", B::getCuLu, "9s 9d 9h 4c 4d",
         "2c Ks Kc Kh"},
        {"no full house", "9s 9d 9h 4c 5d Ks", B::getCuLu, nullptr, "9s 9d 9h 4c 5d Ks"},
        {"flush: the first suit of five", "2s 5s 7s 9s Js 3h 4h 6h 8h 10h Qh Kh Ac", B::getThung, "2s 5s 7s 9s Js",
         "Ac 3h 4h 6h 8h 10h Qh Kh"},
        {"flush of a five-card list stays in it", "9h 2h Kh 5h 7h", B::getThung, "2h 5h 7h 9h Kh", "9h 2h Kh 5h 7h"},
        {"three: lowest three and two lowest other ranks", "8s 8d 8h 3c 3d 5s Kc", B::getSam, "8s 8d 8h 3c 5s",
         "3d Kc"},
        {"two pairs: higher pair, lower pair, fifth", "3s 3d 9h 9c Ks Kd 2c 7h", B::getThu, "Ks Kd 3s 3d 2c",
         "7h 9h 9c"},
        {"two pairs of a five-card list stay in it", "9h 3s 9c 3d 2c", B::getThu, "9h 9c 3s 3d 2c", "9h 3s 9c 3d 2c"},
        {"pair and three lowest other ranks", "Qs Qd 2h 2c 5d 7s 9c", B::getDoi, "2h 2c 5d 7s 9c", "Qs Qd"},
        {"pair of a three-card list", "Qs 4d Qh", B::getDoi, "Qs Qh 4d", "Qs 4d Qh"},
        {"no pair", "2s 4d 6h 8c", B::getDoi, nullptr, "2s 4d 6h 8c"},
    };
    for (const ExtractCase& c : cases) {
        Cards list = mb(c.list);
        const std::optional<Cards> taken = c.extract(list);
        if (c.taken) {
            ASSERT_TRUE(taken.has_value()) << c.what;
            EXPECT_EQ(show(sortedByFace(*taken)), show(sortedByFace(mb(c.taken)))) << c.what;
        } else {
            EXPECT_FALSE(taken.has_value()) << c.what;
        }
        EXPECT_EQ(show(sortedByFace(list)), show(sortedByFace(mb(c.left)))) << c.what;
    }
}

// The table above ignores order, so it is checked here. Of the pairs 3, 9 and K, the highest comes
// first and the lowest second; the nines stay in the list.
TEST(BinhExtractors, TwoPairsComeHigherPairFirst) {
    Cards list = mb("3s 3d 9h 9c Ks Kd 2c 7h");
    EXPECT_EQ(show(*B::getThu(list)), "Ks Kd 3s 3d 2c");
}

// The four come out in the order spades, clubs, diamonds, hearts, not in that of the hand. Each
// draw needs a fresh copy, because getTuQuy takes five cards out of the list, 13 down to 8.
TEST(BinhExtractors, FourOfAKindTakesItsFifthCardFromTheSevenLowestLeft) {
    const Cards hand = mb("9s 9d 9h 9c 2s 3d 4h 5c 6d 7s 8c Qd Ah");
    for (int draw = 0; draw < 9; ++draw) {
        Cards list = hand;
        const std::optional<Cards> four = B::getTuQuy(list, always(draw));
        ASSERT_TRUE(four.has_value());
        EXPECT_EQ(show(Cards(four->begin(), four->begin() + 4)), "9s 9c 9d 9h");
        const Card fifth = (*four)[4];
        // the rest in rank order: 2 3 4 5 6 7 8 Q A; the draw is capped at the seventh
        EXPECT_EQ(fifth.N, std::min(draw, 6) + 2) << draw;
        EXPECT_EQ(list.size(), 8u);
    }
}

// Ranks 2, 5 and 7 give one card each, though 2 and 5 are paired. With two ranks to choose from,
// the result is just two cards, so its size tells whether a front row was found.
TEST(BinhExtractors, FrontRowTakesThreeLowestDifferentRanks) {
    Cards list = mb("5s 2d 2h 7c 5d 9s 9c Kd");
    EXPECT_EQ(show(B::getMau(list)), "2d 5s 7c");
    EXPECT_EQ(list.size(), 5u);
    Cards twoRanks = mb("5s 5d 5h 5c 9s 9c 9d 9h");
    EXPECT_EQ(B::getMau(twoRanks).size(), 2u);
}

// Each value starts at the index equal to it, so list[i] differing from i means the element there
// has changed. A single element has nowhere to go and stays.
TEST(BinhShuffle, EveryElementLeavesItsPlace) {
    std::mt19937 engine(7);
    for (int round = 0; round < 500; ++round) {
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
        BinhAutoArrange::Shuffle(list, seeded(engine));
        for (int i = 0; i < 7; ++i) EXPECT_NE(list[i], i);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
    std::vector<int> one{4};
    BinhAutoArrange::Shuffle(one, always(0));
    EXPECT_EQ(one, std::vector<int>{4});
}

// With thirteen different ranks and at most four cards of a suit, the hand holds no pair and no
// flush, and quickTries comes back empty. xepbai must still return an unfouled arrangement.
TEST(BinhArrange, ADragonHasNoQuickArrangementButTheSearchFindsOne) {
    const Cards dragon = mb("2s 3d 4h 5c 6s 7d 8h 9c 10s Jd Qh Kc As");
    std::mt19937 engine(1);
    EXPECT_FALSE(BinhAutoArrange::quickTries(dragon, seeded(engine)).has_value());
    const std::optional<Cards> arranged = BinhAutoArrange::xepbai(dragon, seeded(engine));
    ASSERT_TRUE(arranged.has_value());
    EXPECT_FALSE(B::isBinhLung(*arranged));
    EXPECT_EQ(show(sortedByFace(*arranged)), show(sortedByFace(dragon)));
}

TEST(BinhArrange, ARejectedTryStartsTheNextKindOnTheWholeHand) {
    // Kinds drawn with every index 0: the shuffle gives 1, 2, 3, 4, 5, 6, 0 (two pairs first).
    const Cards hand = mb("3s 3d 9h 9c 9d Ks Kd 2c 7h 5s 6d Jc Qh");
    const std::optional<Cards> arranged = BinhAutoArrange::quickTries(hand, always(0));
    // Two pairs K-K-3-3-2 at the back leave trips in the middle: fouled. The three nines then go to the back.
    ASSERT_TRUE(arranged.has_value());
    // 3s and 2c belonged to the rejected two-pair row. Finding them beside the nines at the back
    // shows that the second try had the whole hand to draw on.
    EXPECT_EQ(show(*arranged), "3d 5s 6d 7h Jc Qh Ks Kd 9c 9d 9h 2c 3s");
}

TEST(BinhArrange, WrongHandSizesGetNothing) {
    std::mt19937 engine(3);
    EXPECT_FALSE(BinhAutoArrange::xepbai(mb("2s 3s 4s"), seeded(engine)).has_value());
    EXPECT_FALSE(BinhAutoArrange::bestArrangement({}).has_value());
}

TEST(BinhArrange, SeededHandsAlwaysGetAnUnfouledPermutationDeterministically) {
    std::mt19937 deal(2026);
    for (int round = 0; round < 400; ++round) {
        const Cards hand = randomHand(deal);
        // Two engines with the same seed give both calls the same draws; one shared engine would
        // have moved on before the second call.
        std::mt19937 first(round), second(round);
        const std::optional<Cards> a = BinhAutoArrange::xepbai(hand, seeded(first));
        const std::optional<Cards> b = BinhAutoArrange::xepbai(hand, seeded(second));
        ASSERT_TRUE(a.has_value()) << show(hand);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(show(*a), show(*b)) << "same draws, same arrangement";
        EXPECT_EQ(show(sortedByFace(*a)), show(sortedByFace(hand)));
        EXPECT_FALSE(B::isBinhLung(*a)) << show(*a);
    }
}

// Every split of the hand into rows of 3, 5 and 5, judged by the public comparisons alone.
struct SplitOracle {
    bool anyUnfouled = false;
    Cards best;
    // Bit i of a mask puts hand[i] in that row, and cards in neither mask form the front, so the
    // hand must have 13 cards. Masks without exactly five bits, or that overlap, are skipped,
    // which leaves 1287 x 56 = 72,072 splits.
    explicit SplitOracle(const Cards& hand) {
        for (uint32_t back = 0; back < (1u << 13); ++back) {
            if (__builtin_popcount(back) != 5) continue;
            for (uint32_t middle = 0; middle < (1u << 13); ++middle) {
                if (__builtin_popcount(middle) != 5 || (middle & back)) continue;
                Cards f, m, c;
                for (int i = 0; i < 13; ++i) {
                    if (back >> i & 1)
                        c.push_back(hand[i]);
                    else if (middle >> i & 1)
                        m.push_back(hand[i]);
                    else
                        f.push_back(hand[i]);
                }
                // Equal rows are allowed; a split is fouled when a row is weaker than the one in
                // front of it.
                if (B::sosanhChi2vsChi1(m, f) < 0 || B::sosanhChi3vsChi2(c, m) < 0) continue;
                // The first unfouled split is taken without comparing, because isBetter cuts rows
                // out of best, which is still empty then.
                if (!anyUnfouled || isBetter(f, m, c)) {
                    best = f;
                    best.insert(best.end(), m.begin(), m.end());
                    best.insert(best.end(), c.begin(), c.end());
                }
                anyUnfouled = true;
            }
        }
    }
    // Stronger front, then middle, then back.
    bool isBetter(const Cards& f, const Cards& m, const Cards& c) const {
        const Cards bf(best.begin(), best.begin() + 3), bm(best.begin() + 3, best.begin() + 8),
            bc(best.begin() + 8, best.end());
        // A later row is looked at when the earlier ones tie. A tie in all three gives false, so
        // the split found first is kept.
        if (int d = B::sosanhChi1(f, bf)) return d > 0;
        if (int d = B::sosanhChi3vsChi2(m, bm)) return d > 0;
        return B::sosanhChi3vsChi2(c, bc) > 0;
    }
};

TEST(BinhArrange, TheSearchFindsTheStrongestUnfouledSplit) {
    std::mt19937 deal(99);
    std::vector<Cards> hands{mb("2s 3d 4h 5c 6s 7d 8h 9c 10s Jd Qh Kc As"),
                             mb("2s 2d 2h 2c 6s 6d 6h 6c 10s 10d 10h 10c As")};
    for (int i = 0; i < 3; ++i) hands.push_back(randomHand(deal));
    for (const Cards& hand : hands) {
        const SplitOracle oracle(hand);
        const std::optional<Cards> found = BinhAutoArrange::bestArrangement(hand);
        ASSERT_EQ(found.has_value(), oracle.anyUnfouled) << show(hand);
        if (!found) continue;
        const Cards f(found->begin(), found->begin() + 3), m(found->begin() + 3, found->begin() + 8),
            c(found->begin() + 8, found->end());
        const Cards of(oracle.best.begin(), oracle.best.begin() + 3),
            om(oracle.best.begin() + 3, oracle.best.begin() + 8), oc(oracle.best.begin() + 8, oracle.best.end());
        // Strength is compared, not cards, since different splits can be equally strong.
        EXPECT_EQ(B::sosanhChi1(f, of), 0) << show(*found) << " / " << show(oracle.best);
        EXPECT_EQ(B::sosanhChi3vsChi2(m, om), 0) << show(*found) << " / " << show(oracle.best);
        EXPECT_EQ(B::sosanhChi3vsChi2(c, oc), 0) << show(*found) << " / " << show(oracle.best);
    }
}

}  // namespace
