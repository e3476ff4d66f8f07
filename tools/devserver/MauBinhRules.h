#pragma once
// devserver's own Mau Binh rules, for the demo table's dealer: the strength of a row, the foul, the special
// hands, what one hand wins from another, and the bots' arrangement. Written apart from the client's rules on
// purpose (see TienLenRules.h).
//
// Cards are the Mau Binh codes of the wire, 1 to 52: suit (code - 1) / 13 + 1 (1 spades, 2 clubs, 3 diamonds,
// 4 hearts), rank (code - 1) % 13 + 2 (two 2 to ace 14). A hand is 13 codes in its arranged order: the front row
// (3 cards) first, then the middle row (5), then the back row (5).
#include <compare>
#include <cstdint>
#include <vector>

namespace devserver::maubinh {

using Codes = std::vector<int>;

inline int rankOf(int code) {
    return (code - 1) % 13 + 2;
}
inline int suitOf(int code) {
    return (code - 1) / 13 + 1;
}

enum Category { HIGH_CARD, PAIR, TWO_PAIRS, THREE, STRAIGHT, FLUSH, FULL_HOUSE, FOUR, STRAIGHT_FLUSH };

// A row's strength: its category, then the ranks that break a tie, most telling first (the ranks of the largest
// group first, higher before lower; a straight by its top card, the ace low in A-2-3-4-5). A three-card row is a
// high card, a pair or three of a kind, and compares with a five-card row rank by rank as far as it goes.
struct Strength {
    int category = HIGH_CARD;
    std::vector<int> ranks;
    std::strong_ordering operator<=>(const Strength&) const = default;
    bool operator==(const Strength&) const = default;
};

Strength strengthOf(const Codes& row);

// The rows of an arranged hand: 0 front, 1 middle, 2 back.
Codes row(const Codes& hand, int which);

// A hand is fouled when its front row beats its middle row or its middle row beats its back row.
bool fouled(const Codes& hand);

// The special hand: 15 thirteen cards of one suit, 14 one card of every rank, 13 thirteen cards of one colour,
// 12 six pairs and a single (no rank three times), 11 three flushes (the front row of one suit), 10 three straights
// (the front row three ranks in a row, A-2-3 and Q-K-A included); 0 none. 11 and 10 look at the rows as arranged.
int special(const Codes& hand);

// What a special hand wins, in stakes, from a hand that is not as special.
int specialStakes(int special);

// What the winner of a row takes, in stakes: three of a kind in front 3; a full house in the middle 2, four of a
// kind there 7, a straight flush 9; four of a kind at the back 4, a straight flush 5; anything else 1.
int rowStakes(const Codes& winningRow, int which);

// What hand a wins from hand b (negative: what it loses), in stakes. A special hand wins its stakes from any hand
// less special (equal specials are level); a fouled hand loses 6 to a sound one; two sound hands compare row by
// row, each row worth what its winner's row is worth, and a hand that wins all three rows takes twice their sum.
std::int64_t stakesWon(const Codes& a, const Codes& b);

// The bots' arrangement of 13 cards: the sound arrangement with the best rows (the most categories over the three
// rows, then the strongest front row, then the strongest middle one), or the cards as given when there is none.
Codes botArrangement(const Codes& cards);

}  // namespace devserver::maubinh
