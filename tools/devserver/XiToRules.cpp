#include "XiToRules.h"

#include <algorithm>
#include <map>

#include "PokerRules.h"

namespace devserver::xito {

namespace {

// The Poker code of the same card, to rank it as a poker hand.
int asPoker(int code) {
    return rankOf(code) - 1 + 13 * (suitOf(code) - 1);
}

// (cards of a rank, rank), most first: the shape the open cards show.
std::vector<std::pair<int, int>> groups(const Codes& cards) {
    std::map<int, int> count;
    for (int c : cards) ++count[rankOf(c)];
    std::vector<std::pair<int, int>> out;
    for (const auto& [rank, n] : count) out.push_back({n, rank});
    std::sort(out.rbegin(), out.rend());
    return out;
}

}  // namespace

Hand rankFive(const Codes& five) {
    Codes poker;
    for (int c : five) poker.push_back(asPoker(c));
    const poker::Hand h = poker::rankFive(poker);  // throws unless five
    using K = poker::Kind;
    static constexpr int STRENGTH[] = {0, 1, 2, 3, 4, 6, 5, 7, 8};  // by poker kind: flush above full house
    Hand out;
    out.strength = STRENGTH[static_cast<int>(h.kind)];
    out.order = h.order;
    const auto shape = groups(five);
    const bool flush = h.kind == K::Flush;
    if (shape.size() == 5 && shape[0].second == 14 && shape[1].second == 10 && shape[4].second == 7) {
        // Ace, seven, eight, nine, ten: the lowest straight.
        out.strength = flush ? 8 : 4;
        out.order = {10, 9, 8, 7, 6};
    }
    return out;
}

bool showsBetter(const Codes& a, const Codes& b) {
    const auto ga = groups(a), gb = groups(b);
    if (ga != gb) return gb < ga;
    // The same ranks: the higher suit of the highest card.
    auto topSuit = [](const Codes& cards) {
        int best = 0;
        for (int c : cards) best = std::max(best, rankOf(c) * 8 + suitOf(c));
        return best;
    };
    return topSuit(a) > topSuit(b);
}

bool worthARaise(const Codes& cards) {
    const auto g = groups(cards);
    return !g.empty() && g[0].first >= 2;
}

}  // namespace devserver::xito
