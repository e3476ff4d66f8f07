#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/rules/Card.h"

// Hands written as text: "7d 10s Qh 2c". Suits s c d h are 1..4. The two is rank 15 in the high-two numbering
// (Tien Len, Sam, Lieng, Xi To) and rank 2 in the Mau Binh numbering.
namespace fixtures {

inline Card parseCard(const std::string& word, bool twoHigh) {
    const std::string rank = word.substr(0, word.size() - 1);
    const char suit = word.back();
    const std::string suits = "scdh";
    const size_t s = suits.find(suit);
    if (s == std::string::npos) throw std::invalid_argument(word);
    int n = 0;
    if (rank == "J")
        n = 11;
    else if (rank == "Q")
        n = 12;
    else if (rank == "K")
        n = 13;
    else if (rank == "A")
        n = 14;
    else
        n = std::stoi(rank);
    if (n == 2 && twoHigh) n = 15;
    return Card(static_cast<int>(s) + 1, n);
}

inline std::vector<Card> parse(const std::string& text, bool twoHigh) {
    std::istringstream in(text);
    std::vector<Card> cards;
    for (std::string word; in >> word;) cards.push_back(parseCard(word, twoHigh));
    return cards;
}

// Tien Len, Sam, Lieng and Xi To numbering (two 15).
inline std::vector<Card> tl(const std::string& text) {
    return parse(text, true);
}
// Mau Binh numbering (two 2).
inline std::vector<Card> mb(const std::string& text) {
    return parse(text, false);
}

inline std::vector<int> binhCodes(const std::vector<Card>& cards) {
    std::vector<int> codes;
    for (const Card& c : cards) codes.push_back(c.encode_binh());
    return codes;
}

inline std::string show(const std::vector<Card>& cards) {
    std::string out;
    for (const Card& c : cards) {
        if (!out.empty()) out += ' ';
        const int n = c.N;
        out += n == 11 ? "J" : n == 12 ? "Q" : n == 13 ? "K" : n == 14 ? "A" : n == 15 ? "2" : std::to_string(n);
        out += c.S >= 1 && c.S <= 4 ? "scdh"[c.S - 1] : '?';
    }
    return out;
}

}  // namespace fixtures
