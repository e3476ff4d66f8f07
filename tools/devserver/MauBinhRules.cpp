/*
 * Scores thirteen-card hands and arranges those of the bots, without keeping any state.
 * strengthOf() turns a row into a category and tie-breaking ranks, and the foul test, the row
 * comparison and the bots' search all rest on comparing those values. stakesWon() settles two
 * hands in a fixed order: special hands, then fouls, then the three rows.
 */
#include "MauBinhRules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>

namespace devserver::maubinh {

namespace {

constexpr int ACE = 14;

bool oneSuit(const Codes& cards) {
    return std::all_of(cards.begin(), cards.end(), [&](int c) { return suitOf(c) == suitOf(cards.front()); });
}

// The top rank of five ranks in a row (the ace low in A-2-3-4-5), or 0.
int straightTop(const Codes& cards) {
    std::set<int> ranks;
    for (int c : cards) ranks.insert(rankOf(c));
    // A repeated rank shrinks the set, and a row with a pair is no straight.
    if (ranks.size() != cards.size()) return 0;
    // The ranks are distinct here, so a spread of size - 1 leaves no gap: 9 to king gives 13 - 9 =
    // 4 for five cards.
    if (*ranks.rbegin() - *ranks.begin() == static_cast<int>(cards.size()) - 1) return *ranks.rbegin();
    // The ace counts 14, so this row spreads over 12 and fails the test above. Its top is 5, which
    // puts it below 2 to 6.
    if (cards.size() == 5 && ranks == std::set<int>{2, 3, 4, 5, ACE}) return 5;
    return 0;
}

// Three ranks in a row for the front row of three straights, the ace high (Q-K-A) or low (A-2-3).
bool frontStraight(const Codes& front) {
    std::set<int> ranks;
    for (int c : front) ranks.insert(rankOf(c));
    if (ranks.size() != 3) return false;
    return *ranks.rbegin() - *ranks.begin() == 2 || ranks == std::set<int>{2, 3, ACE};
}

Codes sortedByRank(Codes cards) {
    std::sort(cards.begin(), cards.end(),
              [](int a, int b) { return rankOf(a) != rankOf(b) ? rankOf(a) > rankOf(b) : suitOf(a) > suitOf(b); });
    return cards;
}

}  // namespace

Strength strengthOf(const Codes& cards) {
    std::map<int, int> count;
    for (int c : cards) ++count[rankOf(c)];
    // The groups, largest first, higher ranks before lower among groups of a size.
    std::vector<std::pair<int, int>> groups;  // (size, rank)
    for (auto [rank, n] : count) groups.push_back({n, rank});
    // Pairs compare by size, then rank, and the reverse iterators put the largest first: K-K-5-5-9
    // gives (2,13), (2,5), (1,9) and so the ranks 13, 5, 9.
    std::sort(groups.rbegin(), groups.rend());
    Strength s;
    for (auto [n, rank] : groups) s.ranks.push_back(rank);
    const int largest = groups.empty() ? 0 : groups.front().first;
    const int second = groups.size() > 1 ? groups[1].first : 0;
    // Three cards can make neither a straight nor a flush in this ranking, so a front row skips
    // these tests.
    if (cards.size() == 5) {
        const bool flush = oneSuit(cards);
        const int top = straightTop(cards);
        // Must come before the plain flush and straight tests, which such a row would pass as
        // well.
        if (flush && top) return {STRAIGHT_FLUSH, {top}};
        if (largest == 4) return {FOUR, s.ranks};
        if (largest == 3 && second == 2) return {FULL_HOUSE, s.ranks};
        if (flush) return {FLUSH, s.ranks};
        if (top) return {STRAIGHT, {top}};
    }
    if (largest == 3)
        s.category = THREE;
    else if (largest == 2 && second == 2)
        s.category = TWO_PAIRS;
    else if (largest == 2)
        s.category = PAIR;
    return s;
}

Codes row(const Codes& hand, int which) {
    static constexpr std::array<int, 4> starts = {0, 3, 8, 13};
    // A hand of another size or an unknown row number gives an empty row, which ranks as a high
    // card without ranks.
    if (hand.size() != 13 || which < 0 || which > 2) return {};
    return Codes(hand.begin() + starts[static_cast<std::size_t>(which)],
                 hand.begin() + starts[static_cast<std::size_t>(which) + 1]);
}

bool fouled(const Codes& hand) {
    const Strength front = strengthOf(row(hand, 0)), middle = strengthOf(row(hand, 1)), back = strengthOf(row(hand, 2));
    // Equal rows are no foul. When the front row's ranks are only the beginning of the middle
    // row's, the shorter list compares as lower, so that is no foul either.
    return front > middle || middle > back;
}

int special(const Codes& hand) {
    if (hand.size() != 13) return 0;
    std::map<int, int> count;
    for (int c : hand) ++count[rankOf(c)];
    // The tests run from the highest code down and the first match counts. One suit has to precede
    // one card of every rank, since thirteen cards of a suit satisfy both.
    if (oneSuit(hand)) return 15;
    if (count.size() == 13) return 14;
    const bool black = std::all_of(hand.begin(), hand.end(), [](int c) { return suitOf(c) <= 2; });
    const bool red = std::all_of(hand.begin(), hand.end(), [](int c) { return suitOf(c) >= 3; });
    if (black || red) return 13;
    const bool noThree = std::all_of(count.begin(), count.end(), [](auto& e) { return e.second < 3; });
    // Seven ranks with at most two cards each can only hold thirteen cards as 6 * 2 + 1.
    if (noThree && count.size() == 7) return 12;
    const Codes front = row(hand, 0), middle = row(hand, 1), back = row(hand, 2);
    if (oneSuit(front) && oneSuit(middle) && oneSuit(back)) return 11;
    if (frontStraight(front) && straightTop(middle) && straightTop(back)) return 10;
    return 0;
}

int specialStakes(int code) {
    switch (code) {
        case 15:
            return 36;
        case 14:
            return 24;
        case 13:
            return 12;
        case 12:
        case 11:
        case 10:
            return 6;
        default:
            return 0;
    }
}

int rowStakes(const Codes& winningRow, int which) {
    const int category = strengthOf(winningRow).category;
    if (which == 0 && category == THREE) return 3;
    if (which == 1 && category == FULL_HOUSE) return 2;
    if (which == 1 && category == FOUR) return 7;
    if (which == 1 && category == STRAIGHT_FLUSH) return 9;
    if (which == 2 && category == FOUR) return 4;
    if (which == 2 && category == STRAIGHT_FLUSH) return 5;
    return 1;
}

std::int64_t stakesWon(const Codes& a, const Codes& b) {
    const int sa = special(a), sb = special(b);
    // The less special hand takes nothing off: code 15 against code 13 wins the full 36. Returning
    // here also means that a special hand is never treated as fouled.
    if (sa || sb) return sa > sb ? specialStakes(sa) : sb > sa ? -specialStakes(sb) : 0;
    const bool fa = fouled(a), fb = fouled(b);
    if (fa || fb) return fa && fb ? 0 : fa ? -6 : 6;
    std::int64_t sum = 0;
    int won = 0, lost = 0;
    for (int which = 0; which < 3; ++which) {
        const Codes ra = row(a, which), rb = row(b, which);
        const auto order = strengthOf(ra) <=> strengthOf(rb);
        if (order > 0) {
            sum += rowStakes(ra, which);
            ++won;
        } else if (order < 0) {
            sum -= rowStakes(rb, which);
            ++lost;
        }
    }
    // A level row counts for neither side and so prevents the doubling. Winning with three of a
    // kind in front, a full house in the middle and four of a kind at the back gives 3 + 2 + 4 =
    // 9, doubled to 18.
    return won == 3 || lost == 3 ? 2 * sum : sum;
}

// Special hands are not searched for. Codes 12 to 15 hold in any order of the cards, so the bots
// get those regardless.
Codes botArrangement(const Codes& cards) {
    if (cards.size() != 13) return cards;
    constexpr unsigned ALL = (1u << 13) - 1;
    // Bit i of a mask stands for cards[i].
    auto pick = [&](unsigned mask) {
        Codes out;
        for (unsigned i = 0; i < 13; ++i)
            if (mask & (1u << i)) out.push_back(cards[i]);
        return sortedByRank(out);
    };
    // Every row is a subset of the 13 cards: the strength of each subset of three and five, worked out once.
    std::vector<Strength> strength(ALL + 1);
    for (unsigned mask = 0; mask <= ALL; ++mask)
        if (std::popcount(mask) == 3 || std::popcount(mask) == 5) strength[mask] = strengthOf(pick(mask));
    struct Best {
        // Below any real sum, so it marks that no arrangement has been found yet.
        int categories = -1;
        unsigned front = 0, middle = 0, back = 0;
    } best;
    for (unsigned back = 0; back <= ALL; ++back) {
        if (std::popcount(back) != 5) continue;
        const unsigned rest = ALL & ~back;
        // Every five of the eight left, as a sub-mask of them.
        for (unsigned middle = rest; middle; middle = (middle - 1) & rest) {
            // Only a strictly stronger middle row is rejected, in line with fouled().
            if (std::popcount(middle) != 5 || strength[middle] > strength[back]) continue;
            // Eight cards less five leave three, so the strength of this mask has been worked out
            // above.
            const unsigned front = rest & ~middle;
            if (strength[front] > strength[middle]) continue;
            const int categories = strength[front].category + strength[middle].category + strength[back].category;
            // Categories are added by their enum values: a pair, two pairs and a flush make 1 + 2
            // + 5 = 8. On a full tie the arrangement found first stays.
            if (best.categories >= 0 && std::tie(categories, strength[front], strength[middle]) <=
                                            std::tie(best.categories, strength[best.front], strength[best.middle]))
                continue;
            best = {categories, front, middle, back};
        }
    }
    if (best.categories < 0) return cards;
    // The rows are joined front, middle, back, the order in which row() cuts them.
    Codes out = pick(best.front);
    for (unsigned mask : {best.middle, best.back}) {
        const Codes part = pick(mask);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace devserver::maubinh
