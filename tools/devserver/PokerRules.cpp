#include "PokerRules.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace devserver::poker {

Hand rankFive(const Codes& five) {
    if (five.size() != 5) throw std::invalid_argument("a poker hand is five cards");
    Hand h;
    h.cards = five;
    std::map<int, int> count;  // rank -> cards of it
    bool flush = true;
    for (int c : five) {
        ++count[rankOf(c)];
        flush = flush && suitOf(c) == suitOf(five.front());
    }
    // Ranks by how many cards share them, then by rank: the pair before its kickers, the three before the pair.
    std::vector<std::pair<int, int>> groups;  // (count, rank)
    for (const auto& [rank, n] : count) groups.push_back({n, rank});
    std::sort(groups.rbegin(), groups.rend());
    std::size_t at = 0;
    for (const auto& [n, rank] : groups)
        for (int i = 0; i < n; ++i) h.order[at++] = rank;

    int top = 0;  // a straight's top card
    if (groups.size() == 5) {
        if (h.order[0] - h.order[4] == 4) top = h.order[0];
        if (h.order[0] == 14 && h.order[1] == 5) top = 5;  // the wheel: the ace counts one
    }
    if (top) h.order = {top, top - 1, top - 2, top - 3, top - 4};

    if (top && flush)
        h.kind = Kind::StraightFlush;
    else if (groups[0].first == 4)
        h.kind = Kind::Four;
    else if (groups[0].first == 3 && groups[1].first == 2)
        h.kind = Kind::FullHouse;
    else if (flush)
        h.kind = Kind::Flush;
    else if (top)
        h.kind = Kind::Straight;
    else if (groups[0].first == 3)
        h.kind = Kind::Three;
    else if (groups[0].first == 2 && groups[1].first == 2)
        h.kind = Kind::TwoPair;
    else if (groups[0].first == 2)
        h.kind = Kind::Pair;
    else
        h.kind = Kind::HighCard;
    return h;
}

Hand best(const Codes& cards) {
    if (cards.size() < 5) throw std::invalid_argument("a poker hand needs five cards");
    // Every choice of five: at most 21 of seven cards.
    const std::size_t n = cards.size();
    Hand top;
    bool any = false;
    std::vector<bool> pick(n, false);
    std::fill(pick.begin(), pick.begin() + 5, true);
    do {
        Codes five;
        for (std::size_t i = 0; i < n; ++i)
            if (pick[i]) five.push_back(cards[i]);
        Hand h = rankFive(five);
        if (!any || top < h) top = std::move(h);
        any = true;
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return top;
}

bool worthARaise(const Codes& hole, const Codes& board) {
    Codes all = hole;
    all.insert(all.end(), board.begin(), board.end());
    std::map<int, int> count;
    for (int c : all) ++count[rankOf(c)];
    // A pair the board alone makes is every seat's: it takes a card in hand.
    return std::any_of(hole.begin(), hole.end(), [&](int c) { return count[rankOf(c)] >= 2; });
}

}  // namespace devserver::poker
