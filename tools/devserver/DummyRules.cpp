/*
 * Reads card codes as ranks, suits and points, tests and finds melds, and makes the choices a bot
 * needs. The functions keep no state and work on copies or constant references, so callers may try
 * a move without changing a hand. isMeld is the one test of a meld, which extends and pickUp rely
 * on; meldsIn searches a hand by itself, and leftOver is what that search did not use.
 */
#include "DummyRules.h"

#include <algorithm>
#include <map>

namespace devserver::dummy {

namespace {

constexpr int SPADES = 1, CLUBS = 2;
constexpr int QUEEN = 12, ACE = 14;

// Different cards never tie, since the suit decides between equal ranks; sorting and the choice of
// a discard therefore give one fixed result.
bool lowerFirst(int a, int b) {
    return rankOf(a) != rankOf(b) ? rankOf(a) < rankOf(b) : suitOf(a) < suitOf(b);
}

Codes without(Codes from, const Codes& taken) {
    for (int c : taken) {
        auto it = std::find(from.begin(), from.end(), c);
        if (it != from.end()) from.erase(it);
    }
    return from;
}

}  // namespace

// Code 13 gives 12 % 13 + 2 = 14 and suit 1, the ace of spades; code 14 starts the next suit with
// rank 2.
int rankOf(int code) {
    return (code - 1) % 13 + 2;
}
int suitOf(int code) {
    return (code - 1) / 13 + 1;
}
int codeOf(int suit, int rank) {
    return rank + 13 * suit - 14;
}

int points(int code) {
    // The two special cards come first, or their ranks would make them worth 10 and 5.
    if (code == codeOf(SPADES, QUEEN) || code == codeOf(CLUBS, 2)) return 50;
    const int r = rankOf(code);
    return r == ACE ? 15 : r >= 10 ? 10 : 5;
}

int pointsOf(const Codes& cards) {
    int sum = 0;
    for (int c : cards) sum += points(c);
    return sum;
}

int handSize(int seats) {
    return seats == 2 ? 11 : 7;
}

Codes sorted(Codes cards) {
    std::sort(cards.begin(), cards.end(), lowerFirst);
    return cards;
}

// Expects different cards: a repeated code breaks a run but would count towards a set, so a list
// from outside must be checked for repeats beforehand.
bool isMeld(Codes cards) {
    if (cards.size() < 3) return false;
    std::sort(cards.begin(), cards.end(), lowerFirst);
    const bool oneRank = std::all_of(cards.begin(), cards.end(), [&](int c) { return rankOf(c) == rankOf(cards[0]); });
    if (oneRank) return cards.size() <= 4;
    for (std::size_t i = 1; i < cards.size(); ++i)
        if (suitOf(cards[i]) != suitOf(cards[0]) || rankOf(cards[i]) != rankOf(cards[i - 1]) + 1) return false;
    return true;
}

bool extends(const Codes& meld, int card) {
    Codes more = meld;
    more.push_back(card);
    return isMeld(more);
}

// Runs win a card that both kinds could use: with 5, 6, 7 of spades and the sevens of clubs and
// diamonds, the run takes the seven of spades and the other two sevens stay unmelded.
std::vector<Codes> meldsIn(const Codes& cards) {
    std::vector<Codes> out;
    Codes rest = sorted(cards);
    // Runs: each suit's unbroken stretches of three or more.
    for (int suit = 1; suit <= 4; ++suit) {
        Codes stretch;
        auto close = [&] {
            if (stretch.size() >= 3) out.push_back(stretch);
            stretch.clear();
        };
        for (int rank = 2; rank <= ACE; ++rank) {
            const int c = codeOf(suit, rank);
            if (std::find(rest.begin(), rest.end(), c) != rest.end())
                stretch.push_back(c);
            else
                close();
        }
        // A stretch that reaches the ace meets no gap to end it, so it is closed here.
        close();
    }
    for (const Codes& run : out) rest = without(rest, run);
    // Sets of what the runs left.
    std::map<int, Codes> byRank;
    for (int c : rest) byRank[rankOf(c)].push_back(c);
    for (auto& [rank, same] : byRank)
        if (same.size() >= 3) out.push_back(same);
    return out;
}

Codes leftOver(const Codes& cards) {
    Codes rest = cards;
    for (const Codes& m : meldsIn(cards)) rest = without(rest, m);
    return rest;
}

// Walks from the newest row card back and tries a set before a run. Only hand cards complete the
// meld; newer row cards merely count towards what is left in the hand.
std::optional<PickUp> pickUp(const Codes& row, const Codes& hand) {
    for (int index = static_cast<int>(row.size()) - 1; index >= 0; --index) {
        const int card = row[static_cast<std::size_t>(index)];
        const int comingIn = static_cast<int>(row.size()) - 1 - index;  // the newer row cards join the hand
        std::vector<Codes> tries;
        // A set: the hand's cards of its rank.
        Codes set{card};
        for (int c : hand)
            if (rankOf(c) == rankOf(card) && set.size() < 4) set.push_back(c);
        tries.push_back(set);
        // A run: the hand's cards of its suit on either side, unbroken.
        Codes run{card};
        for (int r = rankOf(card) - 1; r >= 2; --r) {
            const int c = codeOf(suitOf(card), r);
            if (std::find(hand.begin(), hand.end(), c) == hand.end()) break;
            run.push_back(c);
        }
        for (int r = rankOf(card) + 1; r <= ACE; ++r) {
            const int c = codeOf(suitOf(card), r);
            if (std::find(hand.begin(), hand.end(), c) == hand.end()) break;
            run.push_back(c);
        }
        tries.push_back(run);
        for (const Codes& meld : tries) {
            // The row card itself does not come out of the hand, hence the size less one. Two hand
            // cards melded with the newest row card leave 2 + 0 - 2 = 0, which is refused, as the
            // turn must end with a discard.
            const int left = static_cast<int>(hand.size()) + comingIn - static_cast<int>(meld.size() - 1);
            if (isMeld(meld) && left >= 1) return PickUp{index, sorted(meld)};
        }
    }
    return std::nullopt;
}

// The cards must not be empty, because the result of the search is read without a check.
int highest(const Codes& cards) {
    return *std::max_element(cards.begin(), cards.end(), [](int a, int b) {
        return points(a) != points(b) ? points(a) < points(b) : lowerFirst(a, b);
    });
}

}  // namespace devserver::dummy
