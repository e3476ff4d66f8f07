/*
 * Judges sets of Tien Len cards and picks a bot's answer, in free functions that keep no state.
 * classify turns codes into a Combo of kind, length and top strength; beats compares two Combos,
 * and chopMultiple prices a bomb from both. botAnswer works the other way round: it sorts the hand
 * by rank, builds candidate sets with groups and runs, and has lowestBeating put each one back
 * through classify and beats, so an answer to cards on the table obeys the same rules that judge
 * them.
 */
#include "TienLenRules.h"

#include <algorithm>
#include <map>
#include <set>

namespace devserver::tienlen {

namespace {

// Undoes the rank part of strengthOf: strengths 48 to 51 are the four twos, and 51 / 4 + 3 is 15.
int rankOfStrength(int strength) {
    return strength / 4 + 3;
}

bool isBomb(const Combo& c) {
    return c.kind == Kind::Four || (c.kind == Kind::PairRun && c.length >= 3);
}

bool isTwos(const Combo& c) {
    return (c.kind == Kind::Single || c.kind == Kind::Pair) && rankOfStrength(c.top) == TWO;
}

// The hand's cards by rank, each rank's cards lowest suit first.
std::map<int, Codes> byRank(const Codes& hand) {
    std::map<int, Codes> ranks;
    // Taking the cards in strength order leaves each rank's list lowest suit first, which runs
    // relies on when it takes the first cards of a rank.
    for (int code : sorted(hand)) ranks[rankOf(code)].push_back(code);
    return ranks;
}

// Every way to take `k` cards of one rank's cards (at most four, so at most six ways).
void choose(const Codes& from, std::size_t k, std::size_t at, Codes& taken, std::vector<Codes>& out) {
    if (taken.size() == k) {
        out.push_back(taken);
        return;
    }
    for (std::size_t i = at; i < from.size(); ++i) {
        taken.push_back(from[i]);
        // Going on from i + 1 keeps a choice in the order of `from` and makes none twice: two of
        // three cards give 01, 02 and 12.
        choose(from, k, i + 1, taken, out);
        taken.pop_back();
    }
}

std::vector<Codes> groups(const std::map<int, Codes>& ranks, std::size_t k) {
    std::vector<Codes> out;
    for (const auto& [rank, cards] : ranks) {
        Codes taken;
        if (cards.size() >= k) choose(cards, k, 0, taken, out);
    }
    return out;
}

// Runs of `length` ranks in a row below the two, `per` cards of each rank: the lower ranks give their lowest
// cards, the top rank every choice of its cards (a run is compared by its highest card alone).
std::vector<Codes> runs(const std::map<int, Codes>& ranks, int length, std::size_t per) {
    std::vector<Codes> out;
    // The top rank must stay below 15, so for length 3 the starts go from 3 to 12 (queen, king,
    // ace); a length above 12 gives no run.
    for (int start = 3; start + length - 1 < TWO; ++start) {
        Codes base;
        bool whole = true;
        for (int r = start; r < start + length - 1 && whole; ++r) {
            auto it = ranks.find(r);
            if (it == ranks.end() || it->second.size() < per) {
                whole = false;
                break;
            }
            base.insert(base.end(), it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(per));
        }
        auto top = ranks.find(start + length - 1);
        if (!whole || top == ranks.end() || top->second.size() < per) continue;
        std::vector<Codes> tops;
        Codes taken;
        choose(top->second, per, 0, taken, tops);
        for (const Codes& t : tops) {
            Codes run = base;
            run.insert(run.end(), t.begin(), t.end());
            out.push_back(run);
        }
    }
    return out;
}

// The lowest of `candidates` that beats `table`, by its highest card.
std::optional<Codes> lowestBeating(const std::vector<Codes>& candidates, const Combo& table) {
    std::optional<Codes> best;
    int bestTop = 0;
    for (const Codes& c : candidates) {
        auto combo = classify(c);
        if (!combo || !beats(*combo, table)) continue;
        // With equal tops the first candidate found stays, as for two pairs that share the same
        // heart.
        if (!best || combo->top < bestTop) {
            best = c;
            bestTop = combo->top;
        }
    }
    return best;
}

}  // namespace

Codes sorted(Codes cards) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) { return strengthOf(a) < strengthOf(b); });
    return cards;
}

// Sorting puts equal ranks side by side and the highest card last, so the first and last cards
// settle whether all are of one rank, and the last alone whether a two is among them.
std::optional<Combo> classify(const Codes& cardsIn) {
    if (cardsIn.empty()) return std::nullopt;
    std::set<int> seen;
    for (int code : cardsIn)
        if (!validCode(code) || !seen.insert(code).second) return std::nullopt;
    const Codes cards = sorted(cardsIn);
    const int n = static_cast<int>(cards.size());
    const int top = strengthOf(cards.back());
    const bool oneRank = rankOf(cards.front()) == rankOf(cards.back());
    if (oneRank) {
        // Index 0 is filler, as an empty set has already returned; distinct valid codes of one
        // rank are at most four, so n stays inside the array.
        static constexpr Kind BY_COUNT[] = {Kind::Single, Kind::Single, Kind::Pair, Kind::Triple, Kind::Four};
        return Combo{BY_COUNT[n], 1, top};
    }
    if (rankOf(cards.back()) == TWO) return std::nullopt;
    bool straight = n >= 3;
    for (int i = 1; i < n && straight; ++i) straight = rankOf(cards[i]) == rankOf(cards[i - 1]) + 1;
    if (straight) return Combo{Kind::Straight, n, top};
    bool pairRun = n >= 6 && n % 2 == 0;
    for (int i = 0; i < n && pairRun; i += 2) {
        // cards[i - 1] is the second card of the pair before: 3 3 4 4 5 5 passes with length 3,
        // while 3 3 4 4 6 6 fails at i = 4.
        pairRun = rankOf(cards[i]) == rankOf(cards[i + 1]) && (i == 0 || rankOf(cards[i]) == rankOf(cards[i - 1]) + 1);
    }
    if (pairRun) return Combo{Kind::PairRun, n / 2, top};
    return std::nullopt;
}

bool beats(const Combo& play, const Combo& table) {
    // Settles two sets of the same shape, so the cases below decide only between unlike ones.
    if (play.kind == table.kind && play.length == table.length) return play.top > table.top;
    const bool singleTwo = table.kind == Kind::Single && isTwos(table);
    const bool pairOfTwos = table.kind == Kind::Pair && isTwos(table);
    const bool longRun = play.kind == Kind::PairRun && play.length >= 4;
    switch (play.kind) {
        case Kind::PairRun:
            if (singleTwo) return true;
            if (!longRun) return false;
            return pairOfTwos || table.kind == Kind::Four ||
                   (table.kind == Kind::PairRun && table.length < play.length);
        case Kind::Four:
            return singleTwo || pairOfTwos || (table.kind == Kind::PairRun && table.length == 3);
        default:
            return false;
    }
}

// A black and a red two chopped together give 1 + 2 = 3. A higher two laid on a two gives 0, since
// only a bomb chops.
int chopMultiple(const Codes& play, const Codes& table) {
    auto p = classify(play);
    auto t = classify(table);
    if (!p || !t || !isBomb(*p) || !beats(*p, *t)) return 0;
    if (isBomb(*t)) return 3;
    if (!isTwos(*t)) return 0;
    int multiple = 0;
    for (int code : table) multiple += suitOf(code) <= 2 ? 1 : 2;
    return multiple;
}

Codes botAnswer(const Codes& hand, const Codes& table) {
    if (hand.empty()) return {};
    if (table.empty()) return {sorted(hand).front()};
    auto t = classify(table);
    if (!t) return {};
    const auto ranks = byRank(hand);
    std::vector<Codes> same;
    switch (t->kind) {
        case Kind::Single:
            for (int code : hand) same.push_back({code});
            break;
        case Kind::Pair:
            same = groups(ranks, 2);
            break;
        case Kind::Triple:
            same = groups(ranks, 3);
            break;
        case Kind::Four:
            same = groups(ranks, 4);
            break;
        case Kind::Straight:
            same = runs(ranks, t->length, 1);
            break;
        case Kind::PairRun:
            same = runs(ranks, t->length, 2);
            break;
    }
    if (auto answer = lowestBeating(same, *t)) return sorted(*answer);
    // Nothing of the table's own shape beats it; only twos and bombs can still fall to another
    // kind.
    if (!isTwos(*t) && !isBomb(*t)) return {};
    std::vector<Codes> chops = groups(ranks, 4);
    // A longer run of pairs in the hand is tried here by its stretches of three and four pairs.
    for (int length : {3, 4}) {
        auto more = runs(ranks, length, 2);
        chops.insert(chops.end(), more.begin(), more.end());
    }
    if (auto answer = lowestBeating(chops, *t)) return sorted(*answer);
    return {};
}

}  // namespace devserver::tienlen
