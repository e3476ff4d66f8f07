/*
 * Works out how a hand splits into melds and what that leaves over. isMeld judges one group of
 * cards, candidates lists the groups a hand could lay, and search tries their disjoint
 * combinations for the one with the fewest points outside. bestMelds returns that choice, and
 * discardChoice throws from what it leaves. Nothing is kept between calls, so a caller must ask
 * again once the hand has changed.
 */
#include "TalaRules.h"

#include <algorithm>

namespace devserver::tala {

int rank(int code) {
    return (code - 1) % 13 + 1;
}

int suit(int code) {
    return (code - 1) / 13;
}

bool isMeld(const Codes& cards) {
    if (cards.size() < 3) return false;
    const bool oneRank = std::all_of(cards.begin(), cards.end(), [&](int c) { return rank(c) == rank(cards[0]); });
    // Cards of one rank end here and are never tried as a run, so five of them are refused.
    if (oneRank) return cards.size() <= 4;
    if (!std::all_of(cards.begin(), cards.end(), [&](int c) { return suit(c) == suit(cards[0]); })) return false;
    Codes ranks;
    for (int c : cards) ranks.push_back(rank(c));
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 1; i < ranks.size(); ++i)
        if (ranks[i] != ranks[i - 1] + 1) return false;
    return true;
}

bool fits(const Codes& meld, int card) {
    Codes with = meld;
    with.push_back(card);
    return isMeld(with);
}

namespace {

// Every meld the hand holds: each set of 3 or 4 of a rank, each run of 3 or more.
std::vector<Codes> candidates(const Codes& hand) {
    std::vector<Codes> out;
    for (int r = 1; r <= 13; ++r) {
        Codes same;
        for (int c : hand)
            if (rank(c) == r) same.push_back(c);
        if (same.size() >= 3) {
            out.push_back(same);
            if (same.size() == 4)
                for (std::size_t skip = 0; skip < 4; ++skip) {
                    Codes three;
                    for (std::size_t i = 0; i < 4; ++i)
                        if (i != skip) three.push_back(same[i]);
                    out.push_back(three);
                }
        }
    }
    for (int s = 0; s < 4; ++s)
        for (int from = 1; from <= 11; ++from)
            for (int to = from + 2; to <= 13; ++to) {
                Codes run;
                for (int r = from; r <= to; ++r) {
                    const int code = s * 13 + r;
                    if (std::find(hand.begin(), hand.end(), code) == hand.end()) break;
                    run.push_back(code);
                }
                // A missing card cut the run short above: with 3 4 6 in hand, the span 3 to 6
                // stops at two cards of four and is dropped.
                if (static_cast<int>(run.size()) == to - from + 1) out.push_back(run);
            }
    return out;
}

// Scores the current selection, then extends it with each later candidate that shares no card with
// it; starting at `at` means a combination is met in one order only.
void search(const std::vector<Codes>& all, std::size_t at, Codes& used, std::vector<Codes>& chosen, const Codes& hand,
            int& bestLeft, std::vector<Codes>& best) {
    Codes left;
    for (int c : hand)
        if (std::find(used.begin(), used.end(), c) == used.end()) left.push_back(c);
    const int leftPoints = points(left);
    if (leftPoints < bestLeft) {
        bestLeft = leftPoints;
        best = chosen;
    }
    for (std::size_t i = at; i < all.size(); ++i) {
        const Codes& meld = all[i];
        if (std::any_of(meld.begin(), meld.end(),
                        [&](int c) { return std::find(used.begin(), used.end(), c) != used.end(); }))
            continue;
        used.insert(used.end(), meld.begin(), meld.end());
        chosen.push_back(meld);
        search(all, i + 1, used, chosen, hand, bestLeft, best);
        chosen.pop_back();
        // The meld's cards were appended last, so cutting that many off the end restores `used`
        // for the next candidate.
        used.resize(used.size() - meld.size());
    }
}

}  // namespace

std::vector<Codes> bestMelds(const Codes& hand) {
    const std::vector<Codes> all = candidates(hand);
    Codes used;
    std::vector<Codes> chosen, best;
    // One above the whole hand's points, so the first call, with nothing chosen, already records a
    // result: a hand without melds gives an empty list.
    int bestLeft = points(hand) + 1;
    search(all, 0, used, chosen, hand, bestLeft, best);
    std::stable_sort(best.begin(), best.end(), [](const Codes& a, const Codes& b) { return a.size() > b.size(); });
    return best;
}

bool completesMeld(const Codes& hand, int card) {
    Codes with = hand;
    with.push_back(card);
    for (const Codes& meld : candidates(with))
        if (std::find(meld.begin(), meld.end(), card) != meld.end()) return true;
    return false;
}

int points(const Codes& cards) {
    int sum = 0;
    for (int c : cards) sum += rank(c);
    return sum;
}

int discardChoice(const Codes& hand) {
    Codes inMelds;
    for (const Codes& meld : bestMelds(hand)) inMelds.insert(inMelds.end(), meld.begin(), meld.end());
    Codes free;
    for (int c : hand)
        if (std::find(inMelds.begin(), inMelds.end(), c) == inMelds.end()) free.push_back(c);
    const Codes& from = free.empty() ? hand : free;
    // Needs at least one card in the hand. Codes 9 and 22 are both nines; 22 has the higher suit
    // and goes.
    return *std::max_element(from.begin(), from.end(),
                             [](int a, int b) { return rank(a) != rank(b) ? rank(a) < rank(b) : suit(a) < suit(b); });
}

}  // namespace devserver::tala
