/*
 * Splits a 13-card hand into rows of 3, 5 and 5 that are not fouled. xepbai first runs quickTries,
 * which takes a back row of some kind out of the hand and checks what remains; if no kind works,
 * bestArrangement searches the splits as bitmasks over hand positions. The search values each
 * possible row once, then compares only those keys, using subset tables built on first use and
 * shared by later calls.
 */
#include "table/rules/BinhAutoArrange.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "table/rules/BinhRowKeys.h"

namespace {

using Cards = BinhAutoArrange::Cards;

// The extractor takes its cards out of list, so after a success the caller holds only the
// remainder. Only FOUR uses the random source.
std::optional<Cards> extract(int kind, Cards& list, const RandomInt& random) {
    switch (kind) {
        case BinhAutoArrange::PAIR:
            return Binh_CardValues::getDoi(list);
        case BinhAutoArrange::TWO_PAIRS:
            return Binh_CardValues::getThu(list);
        case BinhAutoArrange::THREE:
            return Binh_CardValues::getSam(list);
        case BinhAutoArrange::STRAIGHT:
            return Binh_CardValues::getSanh(list);
        case BinhAutoArrange::FLUSH:
            return Binh_CardValues::getThung(list);
        case BinhAutoArrange::FULL_HOUSE:
            return Binh_CardValues::getCuLu(list);
        case BinhAutoArrange::FOUR:
            return Binh_CardValues::getTuQuy(list, random);
        default:
            return std::nullopt;
    }
}

constexpr int HAND = 13;
constexpr uint32_t ALL = (1u << HAND) - 1;

// The subsets of 13 hand positions of sizes 5 and 3 as bitmasks, and each mask's place in its list.
struct Subsets {
    std::vector<uint16_t> fives, threes;
    // One table serves both sizes, since a mask has either 3 or 5 bits set. Masks of other sizes
    // hold 0, which is also a real place, so look up only masks of those two sizes.
    std::array<uint16_t, 1u << HAND> index{};
    // The 252 ways to pick 5 of 10 positions, as 10-bit patterns.
    std::vector<uint16_t> fiveOfTen;
    Subsets() {
        for (uint32_t m = 0; m <= ALL; ++m) {
            const int bits = __builtin_popcount(m);
            if (bits == 5) {
                index[m] = static_cast<uint16_t>(fives.size());
                fives.push_back(static_cast<uint16_t>(m));
            } else if (bits == 3) {
                index[m] = static_cast<uint16_t>(threes.size());
                threes.push_back(static_cast<uint16_t>(m));
            }
        }
        for (uint32_t p = 0; p < 1024; ++p)
            if (__builtin_popcount(p) == 5) fiveOfTen.push_back(static_cast<uint16_t>(p));
    }
};

const Subsets& subsets() {
    static const Subsets s;
    return s;
}

// Clearing the lowest set bit each round visits positions in rising order: mask 10110 gives 1, 2
// and 4. The mask must have exactly K bits; more would write past out.
template <size_t K>
std::array<Card, K> gather(const Cards& hand, uint32_t mask) {
    std::array<Card, K> out{};
    size_t k = 0;
    for (uint32_t m = mask; m; m &= m - 1) out[k++] = hand[__builtin_ctz(m)];
    return out;
}

Cards rowOf(const Cards& hand, uint32_t mask) {
    Cards row;
    for (uint32_t m = mask; m; m &= m - 1) row.push_back(hand[__builtin_ctz(m)]);
    std::sort(row.begin(), row.end(), [](const Card& a, const Card& b) { return a.N != b.N ? a.N < b.N : a.S < b.S; });
    return row;
}

}  // namespace

void BinhAutoArrange::Shuffle(std::vector<int>& list, const RandomInt& random) {
    // With three elements, position 2 swaps with 0 or 1, then 1 with 0. As no element keeps its
    // place, PAIR, listed first by quickTries, is never the first kind tried.
    for (size_t n = list.size(); n-- > 1;) std::swap(list[static_cast<size_t>(random(static_cast<int>(n)))], list[n]);
}

std::optional<Cards> BinhAutoArrange::quickTries(const Cards& hand, const RandomInt& random) {
    if (hand.size() != HAND) return std::nullopt;
    std::vector<int> kinds{PAIR, TWO_PAIRS, THREE, STRAIGHT, FLUSH, FULL_HOUSE, FOUR};
    Shuffle(kinds, random);
    Cards rest = hand;
    for (int kind : kinds) {
        const std::optional<Cards> back = extract(kind, rest, random);
        if (!back) continue;  // nothing taken: the next kind works on the same cards
        // getMau takes the front out of rest, so what is left is the middle row; the order of
        // these two lines matters.
        const Cards front = Binh_CardValues::getMau(rest);
        const Cards middle = rest;
        // A remainder of fewer than three ranks leaves no front row of three; such a try cannot be laid out.
        const bool laidOut = back->size() == 5 && front.size() == 3 && middle.size() == 5;
        if (laidOut && Binh_CardValues::sosanhChi2vsChi1(middle, front) >= 0 &&
            Binh_CardValues::sosanhChi3vsChi2(*back, middle) >= 0) {
            Cards arranged = front;
            arranged.insert(arranged.end(), middle.begin(), middle.end());
            arranged.insert(arranged.end(), back->begin(), back->end());
            return arranged;
        }
        // A failed layout has used up cards, so the next kind starts again from the full hand.
        rest = hand;
    }
    return std::nullopt;
}

std::optional<Cards> BinhAutoArrange::xepbai(const Cards& hand, const RandomInt& random) {
    std::optional<Cards> arranged = quickTries(hand, random);
    return arranged ? arranged : bestArrangement(hand);
}

std::optional<Cards> BinhAutoArrange::bestArrangement(const Cards& hand) {
    if (hand.size() != HAND) return std::nullopt;
    const Subsets& s = subsets();
    // Every five-card and three-card row of the hand valued once.
    std::array<uint32_t, 1287> fiveKey{}, fiveCross{};
    // 286 is the number of 3-card subsets of 13 and 1287 that of 5-card subsets; the sizes must
    // match the lists in Subsets.
    std::array<uint32_t, 286> threeKey{}, threeCross{};
    for (size_t i = 0; i < s.fives.size(); ++i) {
        const auto row = gather<5>(hand, s.fives[i]);
        fiveKey[i] = binh_keys::fiveKey(row.data());
        // Rows of different length are compared by cross keys, middle against front; the two
        // five-card rows are compared by fiveKey.
        fiveCross[i] = binh_keys::crossKey(row.data(), 5);
    }
    std::array<uint16_t, 286> fronts{};
    for (size_t i = 0; i < s.threes.size(); ++i) {
        const auto row = gather<3>(hand, s.threes[i]);
        threeKey[i] = binh_keys::frontKey(row.data());
        threeCross[i] = binh_keys::crossKey(row.data(), 3);
        fronts[i] = static_cast<uint16_t>(i);
    }
    // Strongest fronts first: once a front has an unfouled split, no weaker front can win.
    std::sort(fronts.begin(), fronts.end(), [&](uint16_t a, uint16_t b) { return threeKey[a] > threeKey[b]; });

    bool found = false;
    uint32_t bestFrontKey = 0, bestMiddleKey = 0, bestBackKey = 0, bestFront = 0, bestMiddle = 0;
    for (uint16_t f : fronts) {
        // Fronts of equal strength are still searched, because they may leave a stronger middle or
        // back.
        if (found && threeKey[f] < bestFrontKey) break;
        const uint32_t front = s.threes[f];
        const uint32_t rest = ALL & ~front;
        std::array<uint32_t, 10> positions{};
        size_t k = 0;
        // Isolates the lowest set bit, so positions holds the ten free places as single-bit masks.
        // With the front on 0, 1 and 2, positions[0] is 8, and pattern 0000011111 gives the middle
        // 248, places 3 to 7; the back gets 8 to 12.
        for (uint32_t m = rest; m; m &= m - 1) positions[k++] = m & (0u - m);
        for (uint16_t pattern : s.fiveOfTen) {
            uint32_t middle = 0;
            for (uint32_t p = pattern; p; p &= p - 1) middle |= positions[__builtin_ctz(p)];
            const uint16_t mi = s.index[middle];
            const uint16_t bi = s.index[rest & ~middle];
            // The back row must not be weaker than the middle, nor the middle weaker than the front.
            if (fiveKey[mi] > fiveKey[bi] || fiveCross[mi] < threeCross[f]) continue;
            // The comparison is strict, so among splits with equal keys the first one found stays.
            const bool better =
                !found || threeKey[f] > bestFrontKey ||
                (fiveKey[mi] > bestMiddleKey || (fiveKey[mi] == bestMiddleKey && fiveKey[bi] > bestBackKey));
            if (!better) continue;
            found = true;
            bestFrontKey = threeKey[f];
            bestMiddleKey = fiveKey[mi];
            bestBackKey = fiveKey[bi];
            bestFront = front;
            bestMiddle = middle;
        }
    }
    if (!found) return std::nullopt;
    // Only the winning masks are turned back into cards, and the back row is whatever the other
    // two leave.
    Cards arranged = rowOf(hand, bestFront);
    const Cards middle = rowOf(hand, bestMiddle), back = rowOf(hand, ALL & ~bestFront & ~bestMiddle);
    arranged.insert(arranged.end(), middle.begin(), middle.end());
    arranged.insert(arranged.end(), back.begin(), back.end());
    return arranged;
}
