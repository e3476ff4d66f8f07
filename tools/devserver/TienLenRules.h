#pragma once
// devserver's own Tien Len rules, for the demo table's dealer: what a set of cards is, whether it beats the cards
// on the table, and the simple answers of the bots. Written apart from the client's rules on purpose: devserver is
// the client's peer, and a rule fault in the client must show against it, not be copied into it.
//
// Cards are the Tien Len codes of the wire, 1 to 52: c = code - 1, suit c / 13 + 1 (1 spades, 2 clubs,
// 3 diamonds, 4 hearts), rank c % 13 + 3 (3 to 13, ace 14, two 15). A card's strength orders rank first, then suit,
// so the three of spades (code 1) is the lowest card and the two of hearts (code 52) the highest.
#include <optional>
#include <vector>

namespace devserver::tienlen {

using Codes = std::vector<int>;

constexpr int TWO = 15;

inline int rankOf(int code) {
    return (code - 1) % 13 + 3;
}
inline int suitOf(int code) {
    return (code - 1) / 13 + 1;
}
// 0 (three of spades) to 51 (two of hearts).
inline int strengthOf(int code) {
    return (rankOf(code) - 3) * 4 + suitOf(code) - 1;
}
inline bool validCode(int code) {
    return code >= 1 && code <= 52;
}

enum class Kind { Single, Pair, Triple, Four, Straight, PairRun };

struct Combo {
    Kind kind = Kind::Single;
    int length = 1;  // cards in a straight, pairs in a run of pairs; 1 for the others
    int top = 0;     // strength of the highest card
};

// What the cards form, or nothing: a single, pair, triple, four of a kind, a straight of three or more ranks in a
// row, or a run of three or more pairs in a row (no two in a straight or a run). Duplicates and codes outside
// 1..52 form nothing.
std::optional<Combo> classify(const Codes& cards);

// Whether `play` may be laid on `table`. The same kind and length beats by its highest card. The chops: a run of
// three pairs beats a single two; four of a kind beats a single two, a pair of twos and a run of three pairs; a
// run of four or more pairs beats a single two, a pair of twos, four of a kind and any shorter run of pairs.
bool beats(const Combo& play, const Combo& table);

// The stake multiple a chop wins at once from the seat whose cards it beats: one for each black two (spades,
// clubs), two for each red two, three for a four of a kind or run of pairs chopped; 0 when the play chops nothing.
int chopMultiple(const Codes& play, const Codes& table);

// The bot's answer: on an empty table its lowest card; else the lowest single, pair, triple or straight of the
// table's kind that beats it (the lowest four of a kind or run of pairs when the table holds twos or a chop);
// empty for a pass. `hand` in any order; the answer lowest card first.
Codes botAnswer(const Codes& hand, const Codes& table);

// Codes sorted by strength, lowest first.
Codes sorted(Codes cards);

}  // namespace devserver::tienlen
