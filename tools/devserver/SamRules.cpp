/*
 * Sorts cards into ranks and, from that, names the set they form, compares two sets and picks a
 * bot's reply. classify() is the gate: beats() works on the Combo it returns, and botAnswer() uses
 * it to learn what lies on the table. Nothing is kept between calls.
 */
#include "SamRules.h"

#include <algorithm>
#include <map>
#include <set>

#include "TienLenRules.h"

namespace devserver::sam {

namespace {

using tienlen::rankOf;
using tienlen::TWO;

// The hand's cards by rank, each rank's cards lowest suit first.
std::map<int, Codes> byRank(const Codes& hand) {
    std::map<int, Codes> ranks;
    for (int code : tienlen::sorted(hand)) ranks[rankOf(code)].push_back(code);
    return ranks;
}

}  // namespace

std::optional<Combo> classify(const Codes& cards) {
    if (cards.empty()) return std::nullopt;
    std::set<int> codes;
    for (int c : cards)
        if (!tienlen::validCode(c) || !codes.insert(c).second) return std::nullopt;
    const auto ranks = byRank(cards);
    // The codes are valid and distinct, so one rank has at most four cards and the index stays
    // within BY_COUNT; its entry 0 only fills the place of an impossible count.
    if (ranks.size() == 1) {
        static constexpr Kind BY_COUNT[] = {Kind::Single, Kind::Single, Kind::Pair, Kind::Triple, Kind::Four};
        return Combo{BY_COUNT[cards.size()], 1, ranks.begin()->first};
    }
    if (cards.size() < 3 || ranks.size() != cards.size() || ranks.rbegin()->first == TWO) return std::nullopt;
    // With no rank repeated, a span of one less than the count means no gap: 5, 6, 7 gives 7 - 5 =
    // 2 = 3 - 1, while 5, 6, 8 gives 3 and forms nothing.
    if (ranks.rbegin()->first - ranks.begin()->first != static_cast<int>(cards.size()) - 1) return std::nullopt;
    return Combo{Kind::Straight, static_cast<int>(cards.size()), ranks.rbegin()->first};
}

bool beats(const Combo& play, const Combo& table) {
    if (play.kind == Kind::Four && table.kind == Kind::Single && table.top == TWO) return true;
    return play.kind == table.kind && play.length == table.length && play.top > table.top;
}

Codes botAnswer(const Codes& hand, const Codes& table) {
    const auto ranks = byRank(hand);
    if (ranks.empty()) return {};
    if (table.empty()) return {ranks.begin()->second.front()};
    const auto onTable = classify(table);
    if (!onTable) return {};
    // The map runs from the lowest rank up, so the first hit is the cheapest answer. It may break
    // up a pair or triple to get its cards.
    auto sameRank = [&](std::size_t count, int above) -> Codes {
        for (const auto& [rank, cards] : ranks)
            if (rank > above && cards.size() >= count)
                return Codes(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(count));
        return {};
    };
    switch (onTable->kind) {
        case Kind::Single:
            if (Codes single = sameRank(1, onTable->top); !single.empty()) return single;
            return onTable->top == TWO ? sameRank(4, 0) : Codes{};
        case Kind::Pair:
            return sameRank(2, onTable->top);
        case Kind::Triple:
            return sameRank(3, onTable->top);
        case Kind::Four:
            return sameRank(4, onTable->top);
        case Kind::Straight:
            // Tries each higher top in turn, up to the ace. Against 5-6-7 the first try is 6-7-8;
            // a missing rank breaks off the run, which is then too short to be returned.
            for (int top = onTable->top + 1; top < TWO; ++top) {
                Codes run;
                for (int r = top - onTable->length + 1; r <= top; ++r) {
                    auto it = ranks.find(r);
                    if (it == ranks.end()) break;
                    run.push_back(it->second.front());
                }
                if (static_cast<int>(run.size()) == onTable->length) return run;
            }
            return {};
    }
    return {};
}

}  // namespace devserver::sam
