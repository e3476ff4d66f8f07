// The play suggestion of Tien Len and Sam: the lowest group of the hand that beats the play on the table.
#include "table/rules/CardUtils.h"

namespace {

using Cards = CardUtils::Cards;

constexpr int TWO = 15;
// A card below every run: each run of pairs beats it.
const Card LOWEST_CARD(1, 3);

Cards inRankOrder(const Cards& cards) {
    Cards sorted = cards;
    sortCards(sorted, CardUtils::ComparisionTienLen);
    return sorted;
}

// Keeps the first `perRank` cards of each rank of the hand sorted by rank ascending, suit descending.
Cards keepHighestSuits(const Cards& hand, int perRank) {
    Cards sorted = hand;
    sortCards(sorted, [](const Card& a, const Card& b) { return a.N != b.N ? a.N - b.N : b.S - a.S; });
    Cards kept;
    int run = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        run = i > 0 && sorted[i].N == sorted[i - 1].N ? run + 1 : 0;
        if (run < perRank) kept.push_back(sorted[i]);
    }
    return kept;
}

// The lowest group of `size` equal ranks that beats the table's group whose deciding (highest) card is `top`.
Cards higherGroup(const Card& top, const Cards& hand, bool sam, size_t size) {
    if (hand.size() < size) return {};
    const Cards h = inRankOrder(hand);
    for (size_t i = 0; i + size <= h.size(); ++i) {
        if (h[i].N < top.N || (sam && h[i].N == top.N)) continue;
        if (h[i + size - 1].N != h[i].N) continue;
        if (h[i].N == top.N && h[i + size - 1].S <= top.S) continue;
        return Cards(h.begin() + i, h.begin() + i + size);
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
    return higherGroup(pair[1], hand, sam, 2);
}

Cards CardUtils::getHigherThrees(const Cards& three, const Cards& hand, bool sam) {
    return higherGroup(three[2], hand, sam, 3);
}

Cards CardUtils::getHigherFours(const Cards& four, const Cards& hand) {
    return getHigherFours(four[0].N, hand);
}

Cards CardUtils::getHigherFours(int n, const Cards& hand) {
    if (hand.size() < 4) return {};
    const Cards h = inRankOrder(hand);
    for (size_t i = 0; i + 4 <= h.size(); ++i)
        if (h[i].N >= n && h[i + 3].N == h[i].N) return Cards(h.begin() + i, h.begin() + i + 4);
    return {};
}

Cards CardUtils::loaiboxamdoivatuquy(const Cards& hand) {
    return keepHighestSuits(hand, 1);
}
Cards CardUtils::loaiboxamvatuquy(const Cards& hand) {
    return keepHighestSuits(hand, 2);
}

Cards CardUtils::higherPairRun(const Card& cmax, const Cards& hand, bool sam, int pairs) {
    const Cards kept = loaiboxamvatuquy(hand);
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
    const size_t length = straight.size();
    const Cards kept = loaiboxamdoivatuquy(hand);
    if (length == 0 || kept.size() < length) return {};
    const int lowest = straight.front().N;
    const Card& top = straight.back();
    for (size_t p = 0; p + 1 < kept.size(); ++p) {
        if (kept[p].N < lowest || (sam && kept[p].N == lowest)) continue;
        if (kept.size() - p < length) return {};
        const Cards candidate(kept.begin() + p, kept.begin() + p + length);
        const bool shape = sam ? isStraight_Sam(candidate) : isStraight(candidate);
        if (shape && (candidate.front().N != lowest || top.S < candidate.back().S)) return candidate;
    }
    return {};
}

Cards CardUtils::getRecommendCardsTienLen(const Cards& tablePlay, const Cards& hand) {
    const Cards play = inRankOrder(tablePlay);
    if (play.empty()) return {};
    if (play.size() == 1) {
        if (play[0].N != TWO) return higherSingle(play[0], hand, false);
        // A two falls to a higher two, else to a four of a kind, else to any run of three pairs.
        for (const Card& c : hand)
            if (c.N == TWO && c.S > play[0].S) return {c};
        Cards four = getHigherFours(0, hand);
        return four.empty() ? getHigherThreePairs(LOWEST_CARD, hand, false) : four;
    }
    if (isPairs(play)) {
        Cards pair = getHigherPairs(play, hand, false);
        return pair.empty() && play[0].N == TWO ? getHigherFours(0, hand) : pair;
    }
    if (isThreeOfAKind(play)) return getHigherThrees(play, hand, false);
    if (isFourOfAKind(play)) return getHigherFours(play, hand);
    if (isThreePairsStraight(play)) {
        Cards run = getHigherThreePairs(play, hand, false);
        if (run.empty()) run = getHigherFourPairs(LOWEST_CARD, hand, false);
        return run.empty() ? getHigherFours(0, hand) : run;
    }
    if (isStraight(play)) return getHigherStraight(play, hand, false);
    return {};
}

Cards CardUtils::getRecommendCardsSam(const Cards& tablePlay, const Cards& hand) {
    const Cards play = inRankOrder(tablePlay);
    if (play.empty()) return {};
    if (play.size() == 1) return play[0].N == TWO ? getHigherFours(0, hand) : higherSingle(play[0], hand, true);
    if (isPairs(play)) {
        Cards pair = getHigherPairs(play, hand, true);
        return pair.empty() && play[0].N == TWO ? getHigherFours(0, hand) : pair;
    }
    if (isThreeOfAKind(play)) return getHigherThrees(play, hand, true);
    if (isFourOfAKind(play)) return getHigherFours(play, hand);
    if (isStraight_Sam(play)) return getHigherStraight(play, hand, true);
    return {};
}
