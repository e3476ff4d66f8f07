#pragma once
// devserver's own ranking of poker hands, for the demo's betting tables: the kind of a hand of five cards, which of
// two hands wins, the best five of more cards (Poker: two in hand and five on the board) and the hand the bots
// think worth a raise. Written for devserver from the game's rules, not taken from the client: devserver is the
// client's peer, and a rule fault in the client must show against it.
//
// Cards are the Poker codes of the wire, 1 to 52: c = code - 1, suit c / 13 + 1 (1 spades .. 4 hearts), rank
// c % 13 + 2 (2 to 13, ace 14). Suits never break a tie: equal hands split the pot.
#include <array>
#include <vector>

namespace devserver::poker {

using Codes = std::vector<int>;

inline int rankOf(int code) {
    return (code - 1) % 13 + 2;
}
inline int suitOf(int code) {
    return (code - 1) / 13 + 1;
}
inline bool validCode(int code) {
    return code >= 1 && code <= 52;
}

// The kinds, lowest first. The wire's result code of a hand ("S" of a finish) is the kind plus one.
enum class Kind { HighCard, Pair, TwoPair, Three, Straight, Flush, FullHouse, Four, StraightFlush };

struct Hand {
    Kind kind = Kind::HighCard;
    // The ranks that decide between two hands of one kind, in the order they count: the pair before the kickers,
    // the three before the pair of a full house, a straight's top card (5 for the wheel, ace to five).
    std::array<int, 5> order{};
    Codes cards;  // the five cards, as dealt

    // Which hand wins: by kind, then rank by rank of `order`.
    friend bool operator<(const Hand& a, const Hand& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    }
    friend bool operator==(const Hand& a, const Hand& b) { return a.kind == b.kind && a.order == b.order; }
};

// The hand five cards make. Throws std::invalid_argument unless there are five.
Hand rankFive(const Codes& five);
// The best hand of five among five to seven cards (the hole cards and the board). Throws std::invalid_argument
// for fewer than five.
Hand best(const Codes& cards);
// "S" of a finish: 1 high card .. 9 straight flush.
inline int resultCode(Kind k) {
    return static_cast<int>(k) + 1;
}

// Whether a bot raises with these cards: a pair or better with a card in hand, among the hole cards and the board
// dealt so far (before the flop, a pair in hand).
bool worthARaise(const Codes& hole, const Codes& board);

}  // namespace devserver::poker
