#pragma once

#include <optional>
#include <vector>

#include "table/rules/Binh_CardValues.h"
#include "table/rules/Card.h"

// The automatic arrangement of a 13-card Mau Binh hand: front row (3 cards), middle row (5), back row (5), in that
// order, never fouled. The table's arrange button calls xepbai with the user's hand and, given a result, lays the
// hand out in that order.
class BinhAutoArrange {
  public:
    using Cards = std::vector<Card>;

    // Kinds of back row the quick tries draw from, in the order of their extractors.
    enum Kind { PAIR = 0, TWO_PAIRS, THREE, STRAIGHT, FLUSH, FULL_HOUSE, FOUR, KIND_COUNT };

    // Permutes the list in place so that every element leaves its place (n-1 down to 1, each swapped with a
    // uniform earlier position).
    static void Shuffle(std::vector<int>& list, const RandomInt& random);

    // Seven quick tries in a random order of kinds: the back row from the kind's extractor, the front row the three
    // lowest cards of different ranks, the middle row the five left; the first unfouled result wins. When none is
    // unfouled, the best unfouled split of the hand (bestArrangement) is given instead, so a hand always gets an
    // arrangement. Nothing for a hand that does not hold 13 cards. The same random draws give the same result.
    static std::optional<Cards> xepbai(const Cards& hand, const RandomInt& random);

    // The quick tries alone: nothing when no try gives an unfouled arrangement.
    static std::optional<Cards> quickTries(const Cards& hand, const RandomInt& random);

    // The search over all 72,072 splits of 13 cards into rows of 3, 5 and 5: among those not fouled, the one with
    // the strongest front row, then the strongest middle, then the strongest back. Each row comes in rank order.
    static std::optional<Cards> bestArrangement(const Cards& hand);
};
