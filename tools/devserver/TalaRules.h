#pragma once
// devserver's own Ta La rules, for its demo table (TalaTable.h): plain functions over card codes, written from the
// game's rules and never shared with the client. A code is 1..52; its suit (code - 1) / 13 (spades, clubs,
// diamonds, hearts) and its rank (code - 1) % 13 + 1, the ace 1 and the king 13.
//
// A meld is three or four cards of one rank, or three or more of one suit in a row (ace low: A 2 3 is a run,
// Q K A is not). A card fits a laid meld when the meld with it is still a meld: the fourth of a set, or the card
// below or above a run. A hand's points are the sum of its cards' ranks.
#include <vector>

namespace devserver::tala {

using Codes = std::vector<int>;

int rank(int code);
int suit(int code);
bool isMeld(const Codes& cards);
bool fits(const Codes& meld, int card);

// Disjoint melds of the hand that leave the fewest points, largest first; ties keep the earlier finds.
std::vector<Codes> bestMelds(const Codes& hand);
// Whether `card` makes a meld with two or more cards of the hand.
bool completesMeld(const Codes& hand, int card);
int points(const Codes& cards);
// The card to discard: the highest by rank (then suit) among those outside the best melds, else the highest.
int discardChoice(const Codes& hand);

}  // namespace devserver::tala
