/*
 * Finds melds among plain cards and turns them into offers and automatic selections. findMelds is
 * the base: candidateMelds runs it over row and hand together and over the hand alone, while
 * anyMeld and completesMeldWithRow only question its result. Candidates and raised flags share the
 * pool numbering, row first and then hand; sendableCards answers in hand indexes, which chooseSend
 * converts. No state is kept between calls, so the caller passes the current table and selection
 * each time.
 */
#include "games/meld/DummyMelds.h"

#include <algorithm>
#include <numeric>

namespace DummyMelds {

namespace {

constexpr int SMALLEST_MELD = 3;

// The finder sorts these indexes instead of the cards, so a meld can name its cards by their
// original places.
Group indexes(std::size_t n) {
    Group all(n);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

bool holds(const Group& group, int index) {
    return std::find(group.begin(), group.end(), index) != group.end();
}

int shared(const Group& a, const Group& b) {
    int n = 0;
    for (int i : a)
        if (holds(b, i)) ++n;
    return n;
}

// Counts the cards of both groups with the shared ones once: {1,2,3} and {2,3,4} give 6 - 2 = 4.
// It is compared only between candidates sharing equally many cards with the selection, where the
// lower value means the smaller candidate.
int differing(const Group& a, const Group& b) {
    return static_cast<int>(a.size() + b.size()) - shared(a, b);
}

Group selection(const std::vector<bool>& raised, const Table& table) {
    // Hand cards first, then the row, each in its own order.
    Group out;
    for (int i = table.handPool(0); i < table.poolSize(); ++i)
        if (raised[static_cast<std::size_t>(i)]) out.push_back(i);
    for (int i = 0; i < static_cast<int>(table.row.size()); ++i)
        if (raised[static_cast<std::size_t>(i)]) out.push_back(i);
    return out;
}

void set(std::vector<bool>& flags, const Group& group, bool value) {
    for (int i : group) flags[static_cast<std::size_t>(i)] = value;
}

// The first of the longest groups holding `index` (any group when `index` is none).
const Group* longest(const Groups& groups, std::optional<int> index) {
    // Points into `groups`, which must outlive the result; null when no group qualifies.
    const Group* best = nullptr;
    for (const Group& g : groups)
        if ((!index || holds(g, *index)) && (!best || g.size() > best->size())) best = &g;
    return best;
}

}  // namespace

// `pool` must lie in 0..poolSize() - 1. With a row of 5, pool index 7 is hand card 2.
const Card& Table::at(int pool) const {
    return inRow(pool) ? row[static_cast<std::size_t>(pool)] : hand[static_cast<std::size_t>(pool) - row.size()];
}

Groups findMelds(const Cards& cards) {
    Groups melds;

    Group order = indexes(cards.size());
    // The stable sort keeps cards of equal rank in input order, so the same cards give the same
    // groups each time.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cards[a].N < cards[b].N; });
    for (std::size_t from = 0; from < order.size();) {
        std::size_t to = from;
        while (to < order.size() && cards[order[to]].N == cards[order[from]].N) ++to;
        // Ranks 9, 9, 9, 13: the first pass ends with `to` at 3 and keeps three cards, the next
        // holds one card and adds nothing.
        if (to - from >= SMALLEST_MELD) melds.emplace_back(order.begin() + from, order.begin() + to);
        from = to;
    }

    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return cards[a].S != cards[b].S ? cards[a].S < cards[b].S : cards[a].N < cards[b].N;
    });
    Group run;
    // A run that is too short is dropped, but it is cleared all the same so that the next one
    // starts empty.
    auto close = [&] {
        if (run.size() >= SMALLEST_MELD) melds.push_back(run);
        run.clear();
    };
    for (int i : order) {
        if (!run.empty()) {
            const Card& last = cards[run.back()];
            // A new suit or any step other than one rank ends the run. Ranks 4, 5, 6, 8 of a suit
            // close 4-5-6 at the 8, and the lone 8 is dropped later.
            if (cards[i].S != last.S || cards[i].N != last.N + 1) close();
        }
        run.push_back(i);
    }
    // The last run has no following card to end it, so it is closed here.
    close();
    return melds;
}

bool anyMeld(const Cards& cards) {
    return !findMelds(cards).empty();
}

// Tests the meld and the card as one whole. A set passes only at exactly four cards, so nothing
// can be added to a full set.
bool fits(const Cards& meld, const Card& card) {
    Cards all = meld;
    all.push_back(card);
    if (all.size() == 4 && std::all_of(all.begin(), all.end(), [&](const Card& c) { return c.N == all.front().N; }))
        return true;
    // A meld of fewer than three cards accepts nothing.
    if (all.size() < 4) return false;
    // Sorting puts the extremes at the ends for the span test: 5, 6, 7 with an 8 gives 8 - 5 + 1 =
    // 4, the card count, and fits; with a 9 it gives 5 and does not.
    std::sort(all.begin(), all.end(), [](const Card& a, const Card& b) { return a.S != b.S ? a.S < b.S : a.N < b.N; });
    // Same suit at both ends of the suit order means one suit throughout; a span equal to the count then means
    // no gap and no repeated rank.
    return all.front().S == all.back().S && all.back().N - all.front().N + 1 == static_cast<int>(all.size());
}

Groups candidateMelds(const Table& table, bool handOnly) {
    Cards pool = table.row;
    pool.insert(pool.end(), table.hand.begin(), table.hand.end());
    const int rowSize = static_cast<int>(table.row.size());
    const int handSize = static_cast<int>(table.hand.size());

    auto offered = [&](const Group& meld) {
        int rowCards = 0, handCards = 0, oldestRow = rowSize;
        for (int i : meld) {
            if (table.inRow(i)) {
                ++rowCards;
                oldestRow = std::min(oldestRow, i);
            } else {
                ++handCards;
            }
        }
        if (!table.userHasLaid && rowCards == 0) return false;
        if (handOnly && rowCards > 0) return false;
        // Laying exactly the newest row cards with the whole hand would leave no card to discard.
        const bool wholeHand = handCards == handSize;
        // In a row of 6, a meld with row cards 4 and 5 has oldestRow 4 >= 6 - 2, so it takes just
        // the newest; with 3 and 5 it does not. Without row cards the test reads 6 >= 6 and is
        // true, so laying the whole hand by itself is refused as well.
        const bool newestRowOnly = oldestRow >= rowSize - rowCards;
        if (wholeHand && newestRowOnly) return false;
        return handCards > 0;
    };

    // The finder keeps maximal groups only: a row card that extends a meld of the hand (the fourth ace on the
    // row, the card below a run) hides the hand's own meld inside the larger group, and once the user has drawn
    // the larger group is no lay. So the hand's melds are looked for alone too, each offered right after the
    // group it stands in when it is not that group itself.
    Groups handMelds = findMelds(table.hand);
    // Shifts hand indexes to pool numbers, so they can be compared with the groups found in the
    // pool: with a row of 5, hand card 2 becomes 7.
    for (Group& meld : handMelds)
        for (int& i : meld) i += rowSize;
    // Takes copies, so sorting them leaves the finder's order in the kept groups untouched.
    auto sameCards = [](Group a, Group b) {
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    };
    const Groups found = findMelds(pool);
    // Marks the hand melds that the pool search found as they are, so that none is offered twice.
    std::vector<bool> placed(handMelds.size(), false);
    for (std::size_t h = 0; h < handMelds.size(); ++h)
        for (const Group& meld : found) placed[h] = placed[h] || sameCards(meld, handMelds[h]);

    Groups kept;
    for (const Group& meld : found) {
        if (offered(meld)) kept.push_back(meld);
        for (std::size_t h = 0; h < handMelds.size(); ++h) {
            // Sharing all its cards means the hand meld lies inside this group. Three aces in hand
            // and the fourth on the row: with handOnly the set of four is refused, and the three
            // are offered here.
            if (placed[h] || shared(handMelds[h], meld) != static_cast<int>(handMelds[h].size())) continue;
            placed[h] = true;
            if (offered(handMelds[h])) kept.push_back(handMelds[h]);
        }
    }
    return kept;
}

std::vector<int> sendableCards(const Table& table, bool notYet) {
    std::vector<int> out;
    if (!table.userHasLaid || notYet) return out;
    // The outer loop runs over the hand, so the first entry is the leftmost card that fits, which
    // chooseSend raises by default.
    for (int h = 0; h < static_cast<int>(table.hand.size()); ++h)
        for (const Cards& meld : table.laid)
            if (fits(meld, table.hand[static_cast<std::size_t>(h)])) out.push_back(h);
    return out;
}

bool completesMeldWithRow(const Cards& row, const Card& card) {
    Cards pool = row;
    pool.push_back(card);
    // The card was added last, so its index is the row's size. Melds made of row cards alone do
    // not hold that index and do not count.
    const int mine = static_cast<int>(row.size());
    for (const Group& meld : findMelds(pool))
        if (holds(meld, mine)) return true;
    return false;
}

Choice chooseMeld(const Table& table, const Groups& candidates, const std::vector<bool>& raisedIn,
                  std::optional<int> tapped) {
    Choice choice{raisedIn, std::nullopt};
    std::vector<bool>& raised = choice.raised;
    // Fills missing flags with false, so every pool index is valid below.
    raised.resize(static_cast<std::size_t>(table.poolSize()), false);
    const Group selected = selection(raised, table);

    auto raiseOnly = [&](const Group& meld) {
        set(raised, selected, false);
        set(raised, meld, true);
    };

    if (tapped && raised[static_cast<std::size_t>(*tapped)]) {
        Cards rest;
        for (int i : selected)
            if (i != *tapped) rest.push_back(table.at(i));
        // With 4, 5, 6, 7 of a suit raised, tapping the 7 leaves 4-5-6 and lowers it; tapping the
        // 5 leaves no meld, so it stays up.
        if (anyMeld(rest)) raised[static_cast<std::size_t>(*tapped)] = false;
    } else if (tapped) {
        if (const Group* best = longest(candidates, tapped)) raiseOnly(*best);
    } else if (!selected.empty()) {
        const Group* best = candidates.empty() ? nullptr : &candidates.front();
        for (const Group& g : candidates) {
            const int s = shared(g, selected), bestShared = shared(*best, selected);
            // More shared cards win, then the smaller candidate, then the earlier one. For a
            // selection {7,8}, {2,7,8} beats {7,8,9,10}: both share 2, and 3 is less than 4.
            if (s > bestShared || (s == bestShared && differing(g, selected) < differing(*best, selected))) best = &g;
        }
        if (best) raiseOnly(*best);
    } else {
        const Group* pick = nullptr;
        // Row indexes run from the oldest card, so the first hit holds the oldest row card that
        // any candidate uses.
        for (int r = 0; r < static_cast<int>(table.row.size()) && !pick; ++r)
            for (const Group& g : candidates)
                if (holds(g, r)) {
                    pick = &g;
                    break;
                }
        if (!pick && table.userHasLaid) pick = longest(candidates, std::nullopt);
        if (pick) raiseOnly(*pick);
    }

    // Starts with everything grey, so with no candidates the whole pool is greyed.
    std::vector<bool> greyed(raised.size(), true);
    for (const Group& g : candidates) set(greyed, g, false);
    choice.greyed = std::move(greyed);
    return choice;
}

Choice chooseSend(const Table& table, const std::vector<int>& sendable, const std::vector<bool>& raisedIn,
                  std::optional<int> tapped) {
    Choice choice{raisedIn, std::nullopt};
    std::vector<bool>& raised = choice.raised;
    raised.resize(static_cast<std::size_t>(table.poolSize()), false);
    for (int r = 0; r < static_cast<int>(table.row.size()); ++r) raised[static_cast<std::size_t>(r)] = false;

    Group selectedHand;
    for (int i = table.handPool(0); i < table.poolSize(); ++i)
        if (raised[static_cast<std::size_t>(i)]) selectedHand.push_back(i);
    Group sendablePool;
    for (int h : sendable) sendablePool.push_back(table.handPool(h));

    auto raiseOnly = [&](int pool) {
        set(raised, selectedHand, false);
        raised[static_cast<std::size_t>(pool)] = true;
    };

    if (!tapped) {
        for (int i : selectedHand)
            if (holds(sendablePool, i)) {
                raiseOnly(i);
                // Leaves `greyed` empty, which tells the caller to keep the greying it has.
                return choice;
            }
        set(raised, selectedHand, false);
        if (!sendablePool.empty()) raised[static_cast<std::size_t>(sendablePool.front())] = true;
    } else if (holds(sendablePool, *tapped) && !raised[static_cast<std::size_t>(*tapped)]) {
        raiseOnly(*tapped);
    }

    // Also reached when the tap changed nothing, as with a card that cannot be sent or is already
    // raised; the greying is still renewed.
    std::vector<bool> greyed(raised.size(), true);
    set(greyed, sendablePool, false);
    choice.greyed = std::move(greyed);
    return choice;
}

}  // namespace DummyMelds
