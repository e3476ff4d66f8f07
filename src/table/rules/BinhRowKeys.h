#pragma once

#include <array>
#include <cstdint>

#include "table/rules/Card.h"

// Fast strengths of Mau Binh rows from rank bitmasks. A row of up to five cards is read into four masks over the
// rank bits 2..14: ranks held at least once, twice, three and four times. The mark and the keys below are what the
// row comparisons of Binh_CardValues compute card by card, so that comparing two keys gives the same answer.
namespace binh_keys {

struct RankMasks {
    uint32_t m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    bool oneSuit = true;

    RankMasks(const Card* cards, int n) {
        for (int i = 0; i < n; ++i) {
            const uint32_t bit = 1u << cards[i].N;
            m4 |= m3 & bit;
            m3 |= m2 & bit;
            m2 |= m1 & bit;
            m1 |= bit;
            oneSuit = oneSuit && cards[i].S == cards[0].S;
        }
    }
};

constexpr int highest(uint32_t mask) {
    return 31 - __builtin_clz(mask);
}
constexpr int lowest(uint32_t mask) {
    return __builtin_ctz(mask);
}

constexpr uint32_t WHEEL = (1u << 14) | (1u << 5) | (1u << 4) | (1u << 3) | (1u << 2);

// Ranks of a mask from the highest down, four bits each, `count` of them.
inline uint32_t packDescending(uint32_t mask, int count) {
    uint32_t packed = 0;
    for (int i = 0; i < count && mask; ++i) {
        const int r = highest(mask);
        packed = (packed << 4) | static_cast<uint32_t>(r);
        mask &= ~(1u << r);
    }
    return packed;
}

// The Binh row mark: 68 x category + rank term (see Binh_CardValues).
inline int mark(const RankMasks& k, int n) {
    const bool five = n == 5;
    const bool distinct = k.m2 == 0;
    const bool straight = five && distinct && ((k.m1 >> lowest(k.m1)) == 0x1Fu || k.m1 == WHEEL);
    const bool flush = five && k.oneSuit;
    if (n == 0) return 0;
    if (flush && straight) return highest(k.m1) + 544;
    if (k.m4) return lowest(k.m4) + 476;
    if (five && k.m3 && (k.m2 & ~k.m3)) return highest(k.m3) + 408;
    if (flush) return highest(k.m1) + 340;
    if (straight) return (k.m1 == WHEEL ? 5 : highest(k.m1)) + 272;
    if (k.m3) return lowest(k.m3) + 204;
    if (n >= 4 && (k.m2 & (k.m2 - 1))) return highest(k.m2) + 136;
    if (k.m2) return lowest(k.m2) + 68;
    return 0;
}

// Marks of five different ranks by their rank mask (bits 2..14, shifted down by 2): without and with one suit.
struct DistinctMarks {
    std::array<uint16_t, 8192> plain{}, flush{};
    constexpr DistinctMarks() {
        for (uint32_t i = 0; i < 8192; ++i) {
            const uint32_t m1 = i << 2;
            if (__builtin_popcount(m1) != 5) continue;
            const int top = highest(m1);
            const bool straight = (m1 >> lowest(m1)) == 0x1Fu || m1 == WHEEL;
            plain[i] = static_cast<uint16_t>(straight ? (m1 == WHEEL ? 5 : top) + 272 : 0);
            flush[i] = static_cast<uint16_t>(top + (straight ? 544 : 340));
        }
    }
};
inline constexpr DistinctMarks DISTINCT_MARKS{};

// The same for exactly five cards, the hot path of every row duel. The rank counts are summed into one nibble per
// rank (at most 4, so adding 6, 5 or 4 to a nibble sets its top bit exactly when it holds 2, 3 or 4 cards), which
// keeps the five cards independent of each other instead of a chain of mask updates.
inline int mark5(const Card* c) {
    const uint64_t counts = (uint64_t{1} << (4 * c[0].N)) + (uint64_t{1} << (4 * c[1].N)) +
                            (uint64_t{1} << (4 * c[2].N)) + (uint64_t{1} << (4 * c[3].N)) +
                            (uint64_t{1} << (4 * c[4].N));
    constexpr uint64_t TOP = 0x8888888888888888ull;
    const uint64_t two = (counts + 0x6666666666666666ull) & TOP;
    if (two == 0) {
        const uint32_t m1 = (1u << c[0].N) | (1u << c[1].N) | (1u << c[2].N) | (1u << c[3].N) | (1u << c[4].N);
        const bool flush = ((c[0].S ^ c[1].S) | (c[0].S ^ c[2].S) | (c[0].S ^ c[3].S) | (c[0].S ^ c[4].S)) == 0;
        return (flush ? DISTINCT_MARKS.flush : DISTINCT_MARKS.plain)[(m1 >> 2) & 8191];
    }
    const auto low = [](uint64_t m) { return __builtin_ctzll(m) >> 2; };
    const auto high = [](uint64_t m) { return (63 - __builtin_clzll(m)) >> 2; };
    const uint64_t four = (counts + 0x4444444444444444ull) & TOP;
    if (four) return low(four) + 476;
    const uint64_t three = (counts + 0x5555555555555555ull) & TOP;
    if (three) return (two & ~three) ? high(three) + 408 : low(three) + 204;
    if (two & (two - 1)) return high(two) + 136;
    return low(two) + 68;
}

inline int mark(const Card* cards, int n) {
    return n == 5 ? mark5(cards) : mark(RankMasks(cards, n), n);
}

// Orders five-card rows as the back-against-middle comparison does.
inline uint32_t fiveKey(const Card* cards) {
    const RankMasks k(cards, 5);
    const uint32_t m = static_cast<uint32_t>(mark(k, 5));
    uint32_t tie = 0;
    if (m == 0) {
        tie = packDescending(k.m1, 5);
    } else if (m >= 137 && m <= 203) {  // two pairs: lower pair, then the fifth card
        tie = ((static_cast<uint32_t>(lowest(k.m2)) << 4) | static_cast<uint32_t>(lowest(k.m1 & ~k.m2))) << 12;
    } else if (m >= 69 && m <= 135) {  // pair: the other three from the highest
        tie = packDescending(k.m1 & ~k.m2, 3) << 8;
    } else if (m >= 341 && m <= 407) {  // flush: the four below the top card
        tie = packDescending(k.m1 & ~(1u << highest(k.m1)), 4) << 4;
    }
    return (m << 20) | tie;
}

// Orders three-card rows as the front-against-front comparison does.
inline uint32_t frontKey(const Card* cards) {
    const RankMasks k(cards, 3);
    const uint32_t m = static_cast<uint32_t>(mark(k, 3));
    uint32_t tie = 0;
    if (m == 0)
        tie = packDescending(k.m1, 3);
    else if (m <= 135)
        tie = static_cast<uint32_t>(lowest(k.m1 & ~k.m2));
    return (m << 20) | tie;
}

// The middle row (five cards) and the front row (three cards) on one scale: the middle row is not weaker than the
// front exactly when its cross key is not below the front's.
inline uint32_t crossKey(const Card* cards, int n) {
    const RankMasks k(cards, n);
    const uint32_t m = static_cast<uint32_t>(mark(k, n));
    uint32_t tie = 0;
    if (m == 0)
        tie = packDescending(k.m1, 3);
    else if (m >= 69 && m <= 135)
        tie = static_cast<uint32_t>(highest(k.m1 & ~k.m2)) << 8;
    return (m << 12) | tie;
}

}  // namespace binh_keys
