#pragma once
// Cards of the shedding games (Tien Len and Sam) spelled for the tests: the wire's codes by their names.
#include <string>

#include "tools/devserver/TienLenRules.h"

namespace shedding_cards {

using devserver::tienlen::Codes;
using devserver::tienlen::rankOf;
using devserver::tienlen::suitOf;

// "3s" "10h" "As" "2d": rank (3..10, J, Q, K, A, 2) and suit (s spades, c clubs, d diamonds, h hearts).
inline int card(const std::string& name) {
    const std::string rank = name.substr(0, name.size() - 1);
    const char suit = name.back();
    int n = 0;
    if (rank == "J")
        n = 11;
    else if (rank == "Q")
        n = 12;
    else if (rank == "K")
        n = 13;
    else if (rank == "A")
        n = 14;
    else if (rank == "2")
        n = 15;
    else
        n = std::stoi(rank);
    const int s = std::string("scdh").find(suit) + 1;
    return n + 13 * s - 15;
}

inline Codes cards(const std::string& names) {
    Codes out;
    std::size_t at = 0;
    while (at < names.size()) {
        std::size_t end = names.find(' ', at);
        if (end == std::string::npos) end = names.size();
        if (end > at) out.push_back(card(names.substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

inline std::string names(const Codes& codes) {
    static const char* RANKS[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
    std::string out;
    for (int c : codes) out += (out.empty() ? "" : " ") + std::string(RANKS[rankOf(c) - 3]) + "scdh"[suitOf(c) - 1];
    return out;
}

}  // namespace shedding_cards
