#pragma once
// Poker cards for devserver's tests written as a person reads them: "Ah Td 2s" (rank 2..9, T, J, Q, K, A; suit
// s spades, c clubs, d diamonds, h hearts), turned into the wire's codes (the two of spades 1 .. the ace of
// hearts 52).
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace devserver_test {

inline int pokerCode(const std::string& card) {
    static const std::string RANKS = "23456789TJQKA", SUITS = "scdh";
    const auto rank = card.size() == 2 ? RANKS.find(card[0]) : std::string::npos;
    const auto suit = card.size() == 2 ? SUITS.find(card[1]) : std::string::npos;
    if (rank == std::string::npos || suit == std::string::npos) throw std::invalid_argument("no card: " + card);
    return static_cast<int>(rank) + 1 + 13 * static_cast<int>(suit);
}

inline std::vector<int> pokerCodes(const std::string& cards) {
    std::vector<int> out;
    std::istringstream in(cards);
    for (std::string c; in >> c;) out.push_back(pokerCode(c));
    return out;
}

}  // namespace devserver_test
