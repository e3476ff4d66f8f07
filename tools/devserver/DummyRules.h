#pragma once
// devserver's own Dummy rules, for its demo table (DummyTable.h): cards, melds, what a laid meld takes, the
// points, and the bots' choices. Written for devserver alone, never taken from the client.
//
// Codes: code = rank + 13 x suit - 14, suit 1 spades, 2 clubs, 3 diamonds, 4 hearts, rank 2..14 (14 the ace), so
// 1..52. A meld is three or four cards of one rank, or three or more of one suit in unbroken rank order (the ace
// only above the king). Points of a card: two to nine 5, ten to king 10, ace 15; the queen of spades and the two
// of clubs 50 each. A seat's score at the end of a hand: the points it laid (sent cards included), less the points
// left in its hand, plus 50 for the seat that went out and 50 for the seat that laid the head card.
#include <optional>
#include <vector>

namespace devserver::dummy {

using Codes = std::vector<int>;

int rankOf(int code);
int suitOf(int code);
int codeOf(int suit, int rank);
int points(int code);
int pointsOf(const Codes& cards);

// 11 cards each at two seats, 7 at three or four.
int handSize(int seats);

bool isMeld(Codes cards);
// The card can be added to the laid meld (the meld and the card are a meld again).
bool extends(const Codes& meld, int card);

// Disjoint melds among the cards, as many cards covered as this greedy search finds: the runs of each suit
// first, then the sets of what is left.
std::vector<Codes> meldsIn(const Codes& cards);
// The cards outside `meldsIn`.
Codes leftOver(const Codes& cards);

// A pick-up from the row: the row card at `index` and the hand cards that make a meld with it.
struct PickUp {
    int index = -1;
    Codes meld;  // the row card included
};
// The newest row card that makes a meld with cards of the hand, keeping at least one card in the hand once the
// cards after it have come in. None when no row card does.
std::optional<PickUp> pickUp(const Codes& row, const Codes& hand);

// The card a bot lets go: the highest in points, then rank, then suit.
int highest(const Codes& cards);

// Lowest rank first, then suit, as a hand is picked up.
Codes sorted(Codes cards);

}  // namespace devserver::dummy
