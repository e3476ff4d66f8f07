#pragma once
// devserver's own Sam rules, for the demo table's dealer: what a set of cards is, whether it beats the cards on the
// table, and the simple answers of the bots. Written apart from the client's rules on purpose (see TienLenRules.h).
//
// Cards are the wire's codes, as in Tien Len (TienLenRules.h: rank 3 to 13, ace 14, two 15). Suits do not count in
// Sam: a set is beaten by a higher rank only.
#include <optional>
#include <vector>

namespace devserver::sam {

using Codes = std::vector<int>;

enum class Kind { Single, Pair, Triple, Four, Straight };

struct Combo {
    Kind kind = Kind::Single;
    int length = 1;  // cards in a straight; 1 for the others
    int top = 0;     // rank of the highest card
};

// What the cards form, or nothing: one to four cards of a rank, or a straight of three or more ranks in a row
// (no two in a straight). Duplicates and codes outside 1..52 form nothing.
std::optional<Combo> classify(const Codes& cards);

// Whether `play` may be laid on `table`: the same kind and length with a higher top rank; four of a kind also
// beats a single two.
bool beats(const Combo& play, const Combo& table);

// The bot's answer: on an empty table its lowest card; else the lowest set of the table's kind that beats it (the
// lowest four of a kind on a single two); empty for a pass. `hand` in any order; the answer lowest card first.
Codes botAnswer(const Codes& hand, const Codes& table);

}  // namespace devserver::sam
