#pragma once

// A slow, plain reading of the hand rules, written from the rules themselves and sharing no code with the
// classifiers it checks: count the ranks, look at the counts.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "table/rules/Card.h"
#include "table/rules/CardUtils.h"

namespace oracle {

using Cards = std::vector<Card>;

// Rank -> how many cards of it.
inline std::map<int, int> rankCounts(const Cards& cards) {
    std::map<int, int> counts;
    for (const Card& c : cards) ++counts[c.N];
    return counts;
}

// The counts largest first, e.g. {3, 2} for a full house.
inline std::vector<int> shape(const Cards& cards) {
    std::vector<int> counts;
    for (const auto& [rank, count] : rankCounts(cards)) counts.push_back(count);
    std::sort(counts.rbegin(), counts.rend());
    return counts;
}

// Ranks held exactly `count` times, highest first.
inline std::vector<int> ranksHeld(const Cards& cards, int count) {
    std::vector<int> ranks;
    for (const auto& [rank, n] : rankCounts(cards))
        if (n == count) ranks.push_back(rank);
    std::sort(ranks.rbegin(), ranks.rend());
    return ranks;
}

inline bool oneSuit(const Cards& cards) {
    for (const Card& c : cards)
        if (c.S != cards[0].S) return false;
    return true;
}

inline std::set<int> rankSet(const Cards& cards) {
    std::set<int> ranks;
    for (const Card& c : cards) ranks.insert(c.N);
    return ranks;
}

// Five different ranks one after another.
inline bool plainRun(const Cards& cards) {
    const std::set<int> ranks = rankSet(cards);
    return ranks.size() == cards.size() && *ranks.rbegin() - *ranks.begin() == int(cards.size()) - 1;
}

inline bool wheel(const Cards& cards) {
    return rankSet(cards) == std::set<int>{2, 3, 4, 5, 14};
}

using GroupType = CardUtils::GroupType;

inline GroupType xiTo(const Cards& cards) {
    const std::vector<int> s = shape(cards);
    const bool flush = cards.size() == 5 && oneSuit(cards);
    const bool straight = cards.size() == 5 && plainRun(cards);
    if (flush && straight) return GroupType::FiveFlushStraight;
    if (s == std::vector<int>{4, 1}) return GroupType::FourOfAKind;
    if (s == std::vector<int>{3, 2}) return GroupType::FullHouse;
    if (flush) return GroupType::FiveFlush;
    if (straight) return GroupType::FiveStraight;
    if (s[0] == 3) return GroupType::ThreeOfAKind;
    if (s.size() >= 2 && s[0] == 2 && s[1] == 2) return GroupType::TwoPair;
    if (s[0] == 2) return GroupType::Pair;
    return GroupType::Single;
}

inline GroupType lieng(const Cards& cards) {
    const std::set<int> ranks = rankSet(cards);
    if (ranks.size() == 1) return GroupType::ThreeOfAKind;
    static const std::vector<std::set<int>> runs = [] {
        std::vector<std::set<int>> all{{14, 15, 3}, {15, 3, 4}};  // A-2-3 and 2-3-4
        for (int low = 3; low <= 12; ++low) all.push_back({low, low + 1, low + 2});
        return all;
    }();
    if (std::find(runs.begin(), runs.end(), ranks) != runs.end()) return GroupType::Lieng;
    if (std::all_of(cards.begin(), cards.end(), [](const Card& c) { return c.N >= 11 && c.N <= 13; }))
        return GroupType::BoDoi;
    return GroupType::Single;
}

// The Mau Binh row mark of a row of three or five cards (two 2 .. ace 14).
inline int binhMark(const Cards& row) {
    const std::vector<int> s = shape(row);
    if (row.size() == 5) {
        const bool flush = oneSuit(row);
        const bool straight = plainRun(row) || wheel(row);
        const int top = *rankSet(row).rbegin();
        if (flush && straight) return 8 * 68 + top;
        if (s[0] == 4) return 7 * 68 + ranksHeld(row, 4)[0];
        if (s == std::vector<int>{3, 2}) return 6 * 68 + ranksHeld(row, 3)[0];
        if (flush) return 5 * 68 + top;
        if (straight) return 4 * 68 + (wheel(row) ? 5 : top);
    }
    if (s[0] == 3) return 3 * 68 + ranksHeld(row, 3)[0];
    if (s.size() >= 2 && s[0] == 2 && s[1] == 2) return 2 * 68 + ranksHeld(row, 2)[0];
    if (s[0] == 2) return 68 + ranksHeld(row, 2)[0];
    return 0;
}

// What decides between two rows of one mark, in order.
inline std::vector<int> binhTieBreak(const Cards& row) {
    const int mark = binhMark(row);
    std::vector<int> singles = ranksHeld(row, 1);
    if (mark == 0) return singles;
    if (mark / 68 == 1 && mark % 68 != 0) return singles;  // pair: the others, highest first
    if (mark > 136 && mark < 204) {                        // two pairs: lower pair, then the fifth card
        return {ranksHeld(row, 2)[1], singles.empty() ? 0 : singles[0]};
    }
    if (row.size() == 5 && mark > 340 && mark < 408) return {singles[1], singles[2], singles[3], singles[4]};
    return {};
}

inline int compareRows(const Cards& x, const Cards& y) {
    const int mx = binhMark(x), my = binhMark(y);
    if (mx != my) return mx > my ? 1 : -1;
    const std::vector<int> a = binhTieBreak(x), b = binhTieBreak(y);
    return a == b ? 0 : a > b ? 1 : -1;
}

// The middle row against the front row: ties count for the middle.
inline int middleAgainstFront(const Cards& middle, const Cards& front) {
    const int mm = binhMark(middle), mf = binhMark(front);
    if (mm != mf) return mm > mf ? 1 : -1;
    std::vector<int> a = binhTieBreak(middle), b = binhTieBreak(front);
    a.resize(std::min(a.size(), b.size()));
    return a < b ? -1 : 1;
}

inline bool isStraightRow(const Cards& row) {
    return row.size() == 5 && (plainRun(row) || wheel(row));
}

// The special hand code of 13 cards in hand order (front 0..2, middle 3..7, back 8..12).
inline int binhSpecial(const Cards& hand) {
    const Cards front(hand.begin(), hand.begin() + 3), middle(hand.begin() + 3, hand.begin() + 8),
        back(hand.begin() + 8, hand.end());
    if (oneSuit(hand)) return 15;
    if (rankSet(hand).size() == 13) return 14;
    const auto black = [](const Card& c) { return c.S <= 2; };
    if (std::all_of(hand.begin(), hand.end(), black) || std::none_of(hand.begin(), hand.end(), black)) return 13;
    if (shape(hand) == std::vector<int>{2, 2, 2, 2, 2, 2, 1}) return 12;
    if (oneSuit(front) && oneSuit(middle) && oneSuit(back)) return 11;
    const std::set<int> f = rankSet(front);
    const bool frontRun = f == std::set<int>{12, 13, 14} || f == std::set<int>{2, 3, 14} ||
                          (f.size() == 3 && *f.rbegin() - *f.begin() == 2);
    if (frontRun && isStraightRow(middle) && isStraightRow(back)) return 10;
    return 0;
}

}  // namespace oracle
