// The play suggestion of Tien Len and Sam: the lowest group of the hand that beats the play on the table.
#include "table/rules/CardUtils.h"

#include <array>
#include <cstdint>

namespace {

using Cards = CardUtils::Cards;

constexpr int TWO = 15;
// A card below every run: each run of pairs beats it.
const Card LOWEST_CARD(1, 3);

// Rank-then-suit order. A hand of distinct cards is laid out by its keys (rank, suit) on a 64-bit mask, which
// needs no comparisons; anything else (face-down or repeated cards) is sorted.
Cards inRankOrder(const Cards& cards) {
    uint64_t seen = 0;
    std::array<uint8_t, 64> at{};
    bool distinct = cards.size() <= 64;
    for (size_t i = 0; distinct && i < cards.size(); ++i) {
        const Card& c = cards[i];
        const int key = (c.N - 2) * 4 + (c.S - 1);
        distinct = c.N >= 2 && c.N <= 15 && c.S >= 1 && c.S <= 4 && !(seen >> key & 1);
        if (!distinct) break;
        seen |= uint64_t{1} << key;
        at[key] = static_cast<uint8_t>(i);
    }
    Cards sorted;
    if (!distinct) {
        sorted = cards;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Card& a, const Card& b) { return a.N != b.N ? a.N < b.N : a.S < b.S; });
        return sorted;
    }
    sorted.reserve(cards.size());
    for (uint64_t m = seen; m; m &= m - 1) sorted.push_back(cards[at[__builtin_ctzll(m)]]);
    return sorted;
}

// From a hand in rank order: the `perRank` highest suits of each rank, rank ascending, the higher suit first.
Cards keepHighestSuits(const Cards& sorted, int perRank) {
    Cards kept;
    kept.reserve(sorted.size());
    for (size_t begin = 0; begin < sorted.size();) {
        size_t end = begin + 1;
        while (end < sorted.size() && sorted[end].N == sorted[begin].N) ++end;
        for (size_t i = end; i > begin && end - i < static_cast<size_t>(perRank); --i) kept.push_back(sorted[i - 1]);
        begin = end;
    }
    return kept;
}

// The lowest group of `size` equal ranks in a rank-ordered hand that beats the table's group whose deciding
// (highest) card is `top`.
Cards groupIn(const Cards& h, const Card& top, bool sam, size_t size) {
    for (size_t i = 0; i + size <= h.size(); ++i) {
        if (h[i].N < top.N || (sam && h[i].N == top.N)) continue;
        if (h[i + size - 1].N != h[i].N) continue;
        if (h[i].N == top.N && h[i + size - 1].S <= top.S) continue;
        return Cards(h.begin() + i, h.begin() + i + size);
    }
    return {};
}

Cards foursIn(const Cards& h, int n) {
    for (size_t i = 0; i + 4 <= h.size(); ++i)
        if (h[i].N >= n && h[i + 3].N == h[i].N) return Cards(h.begin() + i, h.begin() + i + 4);
    return {};
}

// `kept`: the hand reduced to the two highest suits of each rank.
Cards pairRunIn(const Cards& kept, const Card& cmax, bool sam, int pairs) {
    const size_t length = 2 * static_cast<size_t>(pairs);
    if (kept.size() < length) return {};
    const int t = cmax.N;
    for (size_t p = 0; p + length <= kept.size(); ++p) {
        const int r = kept[p].N;
        const int top = r + pairs - 1;
        if (r < t - (pairs - 1)) continue;
        if (sam && top == t) continue;
        if (top >= TWO) break;  // a run of pairs never holds a two
        bool run = true;
        for (size_t k = 0; k < length && run; ++k) run = kept[p + k].N == r + static_cast<int>(k / 2);
        if (!run) continue;
        // At the table's top rank the run's last card, the lower suit of its top pair, must beat the table's top.
        if (top != t || kept[p + length - 1].S > cmax.S) return Cards(kept.begin() + p, kept.begin() + p + length);
    }
    return {};
}

Cards straightIn(const Cards& sorted, const Cards& straight, bool sam) {
    const size_t length = straight.size();
    if (length == 0 || sorted.size() < length) return {};
    const Cards kept = keepHighestSuits(sorted, 1);
    if (kept.size() < length) return {};
    const int lowest = straight.front().N;
    const Card& top = straight.back();
    for (size_t p = 0; p + 1 < kept.size(); ++p) {
        if (kept[p].N < lowest || (sam && kept[p].N == lowest)) continue;
        if (kept.size() - p < length) return {};
        const Cards candidate(kept.begin() + p, kept.begin() + p + length);
        const bool shape = sam ? CardUtils::isStraight_Sam(candidate) : CardUtils::isStraight(candidate);
        if (shape && (candidate.front().N != lowest || top.S < candidate.back().S)) return candidate;
    }
    return {};
}

// Tien Len: the first card of the hand, in hand order, that beats a single; Sam: the first of a higher rank.
Cards higherSingle(const Card& table, const Cards& hand, bool sam) {
    for (const Card& c : hand)
        if (c.N > table.N || (!sam && c.N == table.N && c.S > table.S)) return {c};
    return {};
}

}  // namespace

Cards CardUtils::getHigherPairs(const Cards& pair, const Cards& hand, bool sam) {
    return groupIn(inRankOrder(hand), pair[1], sam, 2);
}

Cards CardUtils::getHigherThrees(const Cards& three, const Cards& hand, bool sam) {
    return groupIn(inRankOrder(hand), three[2], sam, 3);
}

Cards CardUtils::getHigherFours(const Cards& four, const Cards& hand) {
    return getHigherFours(four[0].N, hand);
}

Cards CardUtils::getHigherFours(int n, const Cards& hand) {
    return foursIn(inRankOrder(hand), n);
}

Cards CardUtils::loaiboxamdoivatuquy(const Cards& hand) {
    return keepHighestSuits(inRankOrder(hand), 1);
}
Cards CardUtils::loaiboxamvatuquy(const Cards& hand) {
    return keepHighestSuits(inRankOrder(hand), 2);
}

Cards CardUtils::higherPairRun(const Card& cmax, const Cards& hand, bool sam, int pairs) {
    return pairRunIn(keepHighestSuits(inRankOrder(hand), 2), cmax, sam, pairs);
}

Cards CardUtils::getHigherThreePairs(const Card& cmax, const Cards& hand, bool sam) {
    return higherPairRun(cmax, hand, sam, 3);
}
Cards CardUtils::getHigherThreePairs(const Cards& run, const Cards& hand, bool sam) {
    return higherPairRun(run.back(), hand, sam, 3);
}
Cards CardUtils::getHigherFourPairs(const Card& cmax, const Cards& hand, bool sam) {
    return higherPairRun(cmax, hand, sam, 4);
}
Cards CardUtils::getHigherFourPairs(const Cards& run, const Cards& hand, bool sam) {
    return higherPairRun(run.back(), hand, sam, 4);
}

Cards CardUtils::getHigherStraight(const Cards& straight, const Cards& hand, bool sam) {
    return straightIn(inRankOrder(hand), straight, sam);
}

Cards CardUtils::getRecommendCardsTienLen(const Cards& tablePlay, const Cards& hand) {
    const Cards play = inRankOrder(tablePlay);
    if (play.empty()) return {};
    if (play.size() == 1 && play[0].N != TWO) return higherSingle(play[0], hand, false);
    if (play.size() == 1) {
        // A two falls to a higher two, else to a four of a kind, else to any run of three pairs.
        for (const Card& c : hand)
            if (c.N == TWO && c.S > play[0].S) return {c};
    }
    const Cards h = inRankOrder(hand);
    if (play.size() == 1) {
        Cards four = foursIn(h, 0);
        return four.empty() ? pairRunIn(keepHighestSuits(h, 2), LOWEST_CARD, false, 3) : four;
    }
    if (isPairs(play)) {
        Cards pair = groupIn(h, play[1], false, 2);
        return pair.empty() && play[0].N == TWO ? foursIn(h, 0) : pair;
    }
    if (isThreeOfAKind(play)) return groupIn(h, play[2], false, 3);
    if (isFourOfAKind(play)) return foursIn(h, play[0].N);
    if (isThreePairsStraight(play)) {
        const Cards kept = keepHighestSuits(h, 2);
        Cards run = pairRunIn(kept, play.back(), false, 3);
        if (run.empty()) run = pairRunIn(kept, LOWEST_CARD, false, 4);
        return run.empty() ? foursIn(h, 0) : run;
    }
    if (isStraight(play)) return straightIn(h, play, false);
    return {};
}

Cards CardUtils::getRecommendCardsSam(const Cards& tablePlay, const Cards& hand) {
    const Cards play = inRankOrder(tablePlay);
    if (play.empty()) return {};
    if (play.size() == 1 && play[0].N != TWO) return higherSingle(play[0], hand, true);
    const Cards h = inRankOrder(hand);
    if (play.size() == 1) return foursIn(h, 0);
    if (isPairs(play)) {
        Cards pair = groupIn(h, play[1], true, 2);
        return pair.empty() && play[0].N == TWO ? foursIn(h, 0) : pair;
    }
    if (isThreeOfAKind(play)) return groupIn(h, play[2], true, 3);
    if (isFourOfAKind(play)) return foursIn(h, play[0].N);
    if (isStraight_Sam(play)) return straightIn(h, play, true);
    return {};
}
