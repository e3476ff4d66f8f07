#pragma once
// devserver's own simple Chan, for the demo table (never the client's rules). The deck is the 100 codes 1..100:
// codes 1..96 are 24 faces of four copies each ((code - 1) / 4), the rank of a face its number from 2 to 9
// (face mod 8 + 2), and 97..100 the four "chi chi" of rank 0. Two cards pair when they are of one face or of one
// rank; a seat wins when its cards are pairs only (every rank held an even number of times).
#include <vector>

namespace devserver::chan {

using Codes = std::vector<int>;

int faceOf(int code);
int rankOf(int code);
bool pairs(int a, int b);
// Whether the cards split into pairs.
bool pairsOnly(const Codes& cards);
// The first card of `hand` that pairs with `card`, preferring one of its face; 0 for none.
int partnerOf(const Codes& hand, int card);
// The card a bot discards: the first that pairs with no other card of the hand, else the last.
int discardOf(const Codes& hand);

}  // namespace devserver::chan
