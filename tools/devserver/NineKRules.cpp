/*
 * Folds a hand's kind and its deciding rank into one number, so that two hands compare as plain
 * integers. The kinds are tested from the highest down and the first that fits returns, so each
 * test may rely on the earlier ones having failed.
 */
#include "NineKRules.h"

#include <algorithm>
#include <stdexcept>

#include "PokerRules.h"

namespace devserver::ninek {

namespace {

int points(const Codes& cards) {
    int sum = 0;
    for (int c : cards) {
        const int k = poker::rankOf(c);
        // King, ace and nine give 0 + 1 + 9 = 10, so 0 points.
        sum += k == 14 ? 1 : k < 10 ? k : 0;
    }
    return sum % 10;
}

}  // namespace

int mark(const Codes& three) {
    if (three.size() != 3) throw std::invalid_argument("a 9K hand is three cards");
    std::vector<int> r;
    for (int c : three) r.push_back(poker::rankOf(c));
    std::sort(r.begin(), r.end());
    const bool flush =
        poker::suitOf(three[0]) == poker::suitOf(three[1]) && poker::suitOf(three[1]) == poker::suitOf(three[2]);
    int top = 0;  // a straight's top card
    if (r[0] + 1 == r[1] && r[1] + 1 == r[2]) top = r[2];
    // Sorted, ace-two-three reads 2, 3, 14, which the run test above misses.
    if (r[0] == 2 && r[1] == 3 && r[2] == 14) top = 3;
    if (r[0] == r[2]) return 1100 + r[0];
    if (top && flush) return 1000 + top;
    // Jack, jack, king gives 913, and a mixed-suit jack-queen-king stops here too, before the
    // straights.
    if (r[0] >= 11 && r[2] <= 13) return 900 + r[2];
    if (top) return 800 + top;
    if (flush) return 700 + r[2];
    return points(three);
}

bool worthARaise(const Codes& cards) {
    if (cards.size() == 3) {
        return mark(cards) >= 7;  // any kind above the points, or seven points and more
    }
    if (cards.size() != 2) return false;
    return poker::rankOf(cards[0]) == poker::rankOf(cards[1]) || poker::suitOf(cards[0]) == poker::suitOf(cards[1]) ||
           points(cards) >= 7;
}

}  // namespace devserver::ninek
