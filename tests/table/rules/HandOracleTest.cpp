// The classifiers against the brute-force reading of the rules: every hand where the space is small, a large
// seeded sample where it is not.
#include <gtest/gtest.h>

#include <random>

#include "table/rules/BinhRowKeys.h"
#include "table/rules/Binh_CardValues.h"
#include "table/rules/CardFixtures.h"
#include "table/rules/CardUtils.h"
#include "table/rules/HandOracle.h"

namespace {

using B = Binh_CardValues;
using Cards = std::vector<Card>;
using fixtures::show;

// Sets the game's classifiers, row comparisons and search keys beside an oracle's answer for the
// same cards. deck turns codes 1 to size into cards, everyHand and randomHand draw hands from
// them, and specialishHand builds thirteen-card ones. sign brings key differences down to -1, 0 or
// 1, the form in which the oracle's row comparison answers. Each sampled test seeds its own
// engine, so one draw added or removed shifts the later hands of that test.
Cards deck(Card (*decode)(int), int size) {
    Cards cards;
    for (int code = 1; code <= size; ++code) cards.push_back(decode(code));
    return cards;
}

Cards binhDeck() {
    return deck(Card::decode_binh, 52);
}

template <typename Visit>
void everyHand(const Cards& from, int size, Visit visit) {
    // Walks the index sets in lexicographic order. With five cards and size 3, {0, 1, 4} is
    // followed by {0, 2, 3}: the last index is at its limit 4, so the middle one steps up and the
    // last restarts just after it. size must not exceed the number of cards, since the first hand
    // is read without a check.
    std::vector<int> at(size);
    for (int i = 0; i < size; ++i) at[i] = i;
    const int n = static_cast<int>(from.size());
    // One buffer is refilled for every visit, so a visitor that needs a hand later must copy it,
    // as the front-row check does with lastRow.
    Cards hand(size);
    while (true) {
        for (int i = 0; i < size; ++i) hand[i] = from[at[i]];
        visit(hand);
        int i = size - 1;
        while (i >= 0 && at[i] == n - size + i) --i;
        if (i < 0) return;
        ++at[i];
        for (int j = i + 1; j < size; ++j) at[j] = at[j - 1] + 1;
    }
}

Cards randomHand(std::mt19937& engine, int size) {
    // Cutting the front off a shuffled deck gives distinct cards, for sizes up to 52.
    Cards cards = binhDeck();
    std::shuffle(cards.begin(), cards.end(), engine);
    return Cards(cards.begin(), cards.begin() + size);
}

// The mark as the chain of row tests gives it: the first test that holds, from straight flush down.
int markByRowTests(const Cards& row) {
    // The casts choose the overload that takes a row alone. The order matters: a full house also
    // holds a triple and a pair, so a weaker test put first could answer for it.
    for (int (*test)(const Cards&) :
         {&B::checkTPS, static_cast<int (*)(const Cards&)>(&B::checkTuQuy),
          static_cast<int (*)(const Cards&)>(&B::checkCuLu), static_cast<int (*)(const Cards&)>(&B::checkThung),
          static_cast<int (*)(const Cards&)>(&B::checkSanh), &B::checkSam,
          static_cast<int (*)(const Cards&)>(&B::checkThu), static_cast<int (*)(const Cards&)>(&B::checkDoi)}) {
        if (const int value = test(row)) return value;
    }
    return 0;
}

bool distinctCards(const Cards& hand) {
    for (size_t i = 0; i < hand.size(); ++i)
        for (size_t j = i + 1; j < hand.size(); ++j)
            if (hand[i] == hand[j]) return false;
    return true;
}

int sign(long long d) {
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

TEST(HandOracle, EveryFiveCardXiToHand) {
    int hands = 0;
    everyHand(deck(Card::decode_xito, 32), 5, [&](const Cards& hand) {
        // The classifier gets a copy, so whatever it does to its argument, the oracle and the
        // failure message still see the hand as drawn.
        Cards cards = hand;
        ASSERT_EQ(CardUtils::getGroupCardType_XiTo(cards), oracle::xiTo(hand)) << show(hand);
        ++hands;
    });
    // 32 cards taken 5 at a time. A failed ASSERT leaves only the lambda, so the walk goes on and
    // this count then comes out short.
    EXPECT_EQ(hands, 201376);
}

TEST(HandOracle, EveryThreeCardHandOfTheFullDeck) {
    int hands = 0;
    Cards previous;
    everyHand(deck([](int c) { return Card::decode_lieng(c); }, 52), 3, [&](const Cards& hand) {
        Cards cards = hand;
        ASSERT_EQ(CardUtils::getGroupCardType_Lieng(cards), oracle::lieng(hand)) << show(hand);
        ++hands;
    });
    EXPECT_EQ(hands, 22100);
    // Mau Binh front rows: the mark, the row tests, and the keys the arrangement search compares by.
    Cards lastRow;
    everyHand(binhDeck(), 3, [&](const Cards& row) {
        ASSERT_EQ(B::getMark(row), oracle::binhMark(row)) << show(row);
        ASSERT_EQ(markByRowTests(row), oracle::binhMark(row)) << show(row);
        // Each row meets just the one before it, 22099 comparisons in all; the first row has no
        // partner.
        if (!lastRow.empty()) {
            const int expected = oracle::compareRows(row, lastRow);
            ASSERT_EQ(B::sosanhChi1(row, lastRow), expected) << show(row) << " vs " << show(lastRow);
            // The keys are cast before the subtraction so that a lower key minus a higher one is
            // negative even if the key type is unsigned.
            ASSERT_EQ(sign(long(binh_keys::frontKey(row.data())) - long(binh_keys::frontKey(lastRow.data()))),
                      expected);
        }
        lastRow = row;
    });
}

TEST(HandOracle, SampledFiveCardRowsOfTheFullDeck) {
    std::mt19937 engine(5);
    for (int round = 0; round < 300000; ++round) {
        const Cards row = randomHand(engine, 5);
        const int mark = oracle::binhMark(row);
        ASSERT_EQ(B::getMark(row), mark) << show(row);
        if (round % 4 == 0) {
            ASSERT_EQ(markByRowTests(row), mark) << show(row);
        }
    }
}

TEST(HandOracle, SampledRowDuels) {
    std::mt19937 engine(6);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int round = 0; round < 100000; ++round) {
        Cards two = randomHand(engine, 10);
        // Often give both rows the same ranks so the tie-breaks are reached.
        if (coin(engine)) {
            // Each card of the second row keeps its suit and takes the rank of its counterpart in
            // the first. If the first row holds a pair, two cards here can become identical, which
            // the check on y below filters out.
            for (int i = 0; i < 5; ++i) two[5 + i] = Card(two[5 + i].S, two[i].N);
            // Moves the copied first rank elsewhere, so equal ranks need not stand at equal
            // positions.
            std::swap(two[5], two[5 + engine() % 5]);
        }
        const Cards x(two.begin(), two.begin() + 5), y(two.begin() + 5, two.end());
        if (!distinctCards(y)) continue;
        const int expected = oracle::compareRows(x, y);
        ASSERT_EQ(B::sosanhChi3vsChi2(x, y), expected) << show(x) << " vs " << show(y);
        ASSERT_EQ(sign(long(binh_keys::fiveKey(x.data())) - long(binh_keys::fiveKey(y.data()))), expected)
            << show(x) << " vs " << show(y);
        // These are y's first three cards again, now read as a front row against x as the middle.
        const Cards front(two.begin() + 5, two.begin() + 8);
        const int cross = oracle::middleAgainstFront(x, front);
        ASSERT_EQ(B::sosanhChi2vsChi1(x, front), cross) << show(x) << " vs " << show(front);
        // With equal keys the left side is true, so the oracle must then also favour the middle
        // row.
        ASSERT_EQ(binh_keys::crossKey(x.data(), 5) >= binh_keys::crossKey(front.data(), 3), cross > 0)
            << show(x) << " vs " << show(front);
    }
}

// Thirteen-card hands: random ones, and ones built to be (or nearly be) each special hand.
Cards specialishHand(std::mt19937& engine, int kind) {
    auto pick = [&](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); };
    Cards hand;
    switch (kind) {
        case 0:
            return randomHand(engine, 13);
        case 1:  // one card of each rank
            for (int n = 2; n <= 14; ++n) hand.push_back(Card(pick(4) + 1, n));
            break;
        case 2: {  // one colour
            Cards pool;
            // 0 or 2, so the pool is suits 1 and 2 or suits 3 and 4: 26 cards, of which 13 are
            // kept.
            const int base = pick(2) * 2;
            for (int n = 2; n <= 14; ++n)
                for (int s = base + 1; s <= base + 2; ++s) pool.push_back(Card(s, n));
            std::shuffle(pool.begin(), pool.end(), engine);
            hand.assign(pool.begin(), pool.begin() + 13);
            break;
        }
        case 3: {  // six pairs and a single, sometimes a triple
            std::vector<int> ranks{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
            std::shuffle(ranks.begin(), ranks.end(), engine);
            // The first card has suit 1 and the second suit 2 to 4, so a pair never holds the same
            // card twice.
            for (int i = 0; i < 6; ++i) hand.push_back(Card(1, ranks[i])), hand.push_back(Card(2 + pick(3), ranks[i]));
            hand.push_back(Card(1, pick(3) == 0 ? ranks[0] : ranks[6]));
            // When ranks[0] was drawn, the last card equals hand[0] and needs a third suit: if the
            // pair has suits 1 and 2 it gets 4, if 1 and 4 it gets 3.
            if (hand.back() == hand[0]) hand.back().S = hand[1].S == 4 ? 3 : 4;
            break;
        }
        case 4: {  // three rows of one suit each
            for (int row : {3, 5, 5}) {
                const int suit = pick(4) + 1;
                while (static_cast<int>(hand.size()) < (row == 3 ? 3 : hand.size() < 8 ? 8 : 13)) {
                    const Card c(suit, pick(13) + 2);
                    if (std::find(hand.begin(), hand.end(), c) == hand.end()) hand.push_back(c);
                }
            }
            break;
        }
        default: {  // three rows of runs
            auto run = [&](int length, int low) {
                for (int k = 0; k < length; ++k) {
                    // Ranks past the ace wrap to the two: low 13 gives 13, 14, 2. A low of 1 is
                    // the ace, stored as 14.
                    const int n = low + k > 14 ? low + k - 13 : low + k;
                    Card c(pick(4) + 1, n == 1 ? 14 : n);
                    // Steps to the next suit while the card is taken. A run holds a rank once at
                    // most, so three runs need at most three of its four suits.
                    for (int tries = 0; std::find(hand.begin(), hand.end(), c) != hand.end() && tries < 8; ++tries)
                        c.S = c.S % 4 + 1;
                    hand.push_back(c);
                }
            };
            run(3, pick(13) + 1);
            run(5, pick(10) + 1);
            run(5, pick(10) + 1);
            break;
        }
    }
    return hand;
}

TEST(HandOracle, SampledThirteenCardHands) {
    std::mt19937 engine(13);
    std::map<int, int> seen;
    for (int round = 0; round < 120000; ++round) {
        const Cards hand = specialishHand(engine, round % 6);
        if (hand.size() != 13 || !distinctCards(hand)) continue;
        const int expected = oracle::binhSpecial(hand);
        ASSERT_EQ(B::getMarkMauBinh(fixtures::binhCodes(hand)), expected) << show(hand);
        ++seen[expected];
    }
    // Agreement proves little for a result that never came up, so each must occur; one that was
    // never seen reads as 0 here and fails.
    for (int special : {0, 10, 11, 12, 13, 14, 15}) EXPECT_GT(seen[special], 0) << "no sampled hand of " << special;
}

}  // namespace
