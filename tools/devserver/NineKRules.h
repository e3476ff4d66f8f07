#pragma once
// devserver's own 9K ranking, for the demo's 9K table: three cards make, from the highest, a three of a kind, a
// straight flush, "bộ đội" (three face cards: jacks, queens and kings), a straight, a flush, or else points (the
// sum of the cards, ace 1, two to nine their number, ten and the face cards 0, modulo 10). The server's mark of a
// hand ("S" of a finish) says which: 1100 + the three's rank, 1000 + the straight flush's top card, 900 + the top
// face card, 800 + the straight's top card, 700 + the flush's top card, or the points (0 to 9). A higher mark
// wins; equal marks split the pot. The ace runs above the king and below the two (ace-two-three tops at three).
// Written for devserver from the game's rules, not taken from the client.
//
// Cards are the Poker codes of the wire (PokerRules.h): rank 2 to 14 (ace), suit by block of 13 (the 9K client
// names the blocks' suits one step on; a flush is three of one block all the same).
#include <vector>

namespace devserver::ninek {

using Codes = std::vector<int>;

// The mark of three cards. Throws std::invalid_argument unless there are three.
int mark(const Codes& three);
// Whether a bot raises on the cards it holds so far: two of a rank or of a block, or seven points and more with
// two cards; a mark above the points, or seven points and more, with three.
bool worthARaise(const Codes& cards);

}  // namespace devserver::ninek
