#pragma once
// devserver's own Lieng ranking, for the demo's Lieng table: three cards make, from the highest, a three of a kind
// ("sáp", by its rank), a run of three ("liêng", by its top card; the ace runs both above the king and below the
// two, so ace-two-three is the lowest run), three face cards ("ảnh": jacks, queens and kings), or else points: the
// sum of the cards (ace 1, two to nine their number, ten and the face cards 0) modulo 10. Equal hands split the
// pot. Written for devserver from the game's rules, not taken from the client.
//
// Cards are the Poker codes of the wire (PokerRules.h): rank 2 to 14 (ace), suit 1 to 4.
#include <vector>

namespace devserver::lieng {

using Codes = std::vector<int>;

enum class Kind { Points, Faces, Run, Three };

struct Hand {
    Kind kind = Kind::Points;
    int value = 0;  // the points, a run's top card, a three's rank; 0 for the faces

    friend bool operator<(const Hand& a, const Hand& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.value < b.value;
    }
    friend bool operator==(const Hand& a, const Hand& b) { return a.kind == b.kind && a.value == b.value; }
};

// Three cards. Throws std::invalid_argument unless there are three.
Hand rank(const Codes& three);
// Whether a bot raises: anything above points, or seven points and more.
bool worthARaise(const Codes& three);

}  // namespace devserver::lieng
