#pragma once
// devserver's own Xi To ranking, for the demo's Xi To table: five cards of the 32-card deck (seven to ace) ranked as
// poker hands (PokerRules.h) with two changes the short deck brings: a flush is rarer than a full house and beats
// it, and the ace also runs below the seven (ace, seven, eight, nine, ten is the lowest straight). Before the
// showdown the open cards decide who opens a street: the more cards of one rank, then the higher rank, then the
// higher suit of the highest card. Written for devserver from the game's rules, not taken from the client.
//
// Cards are the Xi To codes of the wire, 1 to 32: c = code - 1, suit c / 8 + 1 (1 spades .. 4 hearts), rank
// c % 8 + 7 (7 to 13, ace 14).
#include <array>
#include <vector>

namespace devserver::xito {

using Codes = std::vector<int>;

inline int rankOf(int code) {
    return (code - 1) % 8 + 7;
}
inline int suitOf(int code) {
    return (code - 1) / 8 + 1;
}
inline bool validCode(int code) {
    return code >= 1 && code <= 32;
}

struct Hand {
    int strength = 0;  // 0 high card, 1 pair, 2 two pairs, 3 three, 4 straight, 5 full house, 6 flush, 7 four,
                       // 8 straight flush
    std::array<int, 5> order{};

    friend bool operator<(const Hand& a, const Hand& b) {
        return a.strength != b.strength ? a.strength < b.strength : a.order < b.order;
    }
    friend bool operator==(const Hand& a, const Hand& b) { return a.strength == b.strength && a.order == b.order; }
};

// Five cards. Throws std::invalid_argument unless there are five.
Hand rankFive(const Codes& five);
// Whether the open cards `a` show better than `b` (one to four cards each).
bool showsBetter(const Codes& a, const Codes& b);
// Whether a bot raises: a pair or better among all its cards.
bool worthARaise(const Codes& cards);

}  // namespace devserver::xito
