/*
 * Reduces card codes to a face and a rank, on which the pairing checks and the choice of partner
 * or discard are built.
 */
#include "ChanRules.h"

#include <map>

namespace devserver::chan {

int faceOf(int code) {
    return code >= 97 ? 24 : (code - 1) / 4;
}

// Faces eight apart share a rank: codes 1 and 33, faces 0 and 8, both give 2.
int rankOf(int code) {
    return code >= 97 ? 0 : faceOf(code) % 8 + 2;
}

bool pairs(int a, int b) {
    return faceOf(a) == faceOf(b) || rankOf(a) == rankOf(b);
}

bool pairsOnly(const Codes& cards) {
    std::map<int, int> ranks;
    for (int c : cards) ++ranks[rankOf(c)];
    for (const auto& [rank, n] : ranks)
        if (n % 2 != 0) return false;
    return !cards.empty();
}

int partnerOf(const Codes& hand, int card) {
    for (int c : hand)
        if (faceOf(c) == faceOf(card)) return c;
    for (int c : hand)
        if (rankOf(c) == rankOf(card)) return c;
    return 0;
}

// Three cards of one rank all count as paired, so none is picked as the loose card.
int discardOf(const Codes& hand) {
    for (std::size_t i = 0; i < hand.size(); ++i) {
        bool paired = false;
        for (std::size_t j = 0; j < hand.size() && !paired; ++j) paired = i != j && pairs(hand[i], hand[j]);
        if (!paired) return hand[i];
    }
    return hand.empty() ? 0 : hand.back();
}

}  // namespace devserver::chan
