#pragma once
// Dummy's meld rules as the client offers them: what a meld is, every meld in a set of cards, which hand cards
// can be sent to the melds already laid, which melds the user may lay now, and the automatic choice of a meld or
// of a card to send with the greying that goes with it. The server decides every play; these only decide what
// the turn panel offers and which cards are raised.
//
// Plain functions over plain cards. The table's cards are objects shared by the hand, the row and the melds, so
// a card is named here by its place, never by its face: the pool is the table row (oldest first) followed by the
// user's hand (left to right), and a meld is a list of pool indexes. Two cards of the same face never stand for
// each other.
#include <optional>
#include <vector>

#include "table/rules/Card.h"

namespace DummyMelds {

using Cards = std::vector<Card>;
// Indexes into the cards a function was given.
using Group = std::vector<int>;
using Groups = std::vector<Group>;

// Every meld among `cards`: the sets (three or four of a rank) in ascending rank, then the runs (three or more of
// a suit in unbroken rank order, the ace only above the king) by suit 1..4 and rank. Maximal groups only: four of
// a rank are one set of four and a run of five is one run; a card may stand in a set and a run at once.
Groups findMelds(const Cards& cards);
bool anyMeld(const Cards& cards);

// A hand card that can be added to a laid meld: the fourth of a laid set, or a card that extends a laid run at
// either end.
bool fits(const Cards& meld, const Card& card);

// What the finder sees of the table.
struct Table {
    Cards row;   // the face-up row, oldest first
    Cards hand;  // the user's hand, left to right
    // Every seat's laid melds, seats in server order and melds in the order laid, the user's own included.
    std::vector<Cards> laid;
    bool userHasLaid = false;  // the user's own laid melds are not empty

    int poolSize() const { return static_cast<int>(row.size() + hand.size()); }
    bool inRow(int pool) const { return pool >= 0 && pool < static_cast<int>(row.size()); }
    bool inHand(int pool) const { return pool >= static_cast<int>(row.size()) && pool < poolSize(); }
    int handPool(int handIndex) const { return static_cast<int>(row.size()) + handIndex; }
    const Card& at(int pool) const;
};

// The melds the user may lay now, as pool indexes, in the finder's order; a meld of the hand that a row card
// extends into a larger group comes too, right after that group. Before the user's first lay only melds
// that take a row card; with `handOnly` (the user has drawn, laid or sent this turn) only melds of the hand alone;
// never one without a hand card, and never one that takes exactly the newest row cards together with the whole
// hand (nothing would be left to discard).
Groups candidateMelds(const Table& table, bool handOnly);

// The hand cards (hand indexes, in hand order) that fit a laid meld, a card listed once for each meld it fits.
// None before the user's first lay, nor while `notYet` (the user has not drawn, laid or sent this turn).
std::vector<int> sendableCards(const Table& table, bool notYet);

// The discard guard: the card would complete a meld with the cards of the row.
bool completesMeldWithRow(const Cards& row, const Card& card);

// How the automatic choices leave the cards: which are raised, and which are greyed (none: leave the greying as
// it is). Both over the pool.
struct Choice {
    std::vector<bool> raised;
    std::optional<std::vector<bool>> greyed;
};

// The automatic meld choice. `raised` is the pool's current selection; `tapped` the tapped pool card, none for
// the lay button. A raised tapped card drops only while the cards left raised still hold a meld; an unraised one
// raises the longest candidate holding it; the lay button raises the candidate closest to the selection, or with
// nothing raised the candidate of the oldest usable row card. Every card of a candidate stays bright.
Choice chooseMeld(const Table& table, const Groups& candidates, const std::vector<bool>& raised,
                  std::optional<int> tapped);

// The automatic send choice over hand indexes `sendable` (sendableCards). Row cards drop; the send button keeps a
// raised sendable card (greying unchanged) or raises the first sendable card; a tapped sendable card that is not
// raised becomes the only raised one. The sendable cards stay bright.
Choice chooseSend(const Table& table, const std::vector<int>& sendable, const std::vector<bool>& raised,
                  std::optional<int> tapped);

}  // namespace DummyMelds
