#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/rules/Card.h"

// One player's arranged Mau Binh hand at the showdown, cut into its rows.
struct DataCard {
    std::string name;
    std::vector<Card> chi1;  // back row, hand positions 8..12
    std::vector<Card> chi2;  // middle row, 3..7
    std::vector<Card> chi3;  // front row, 0..2

    // Rows stay empty unless exactly 13 codes came.
    DataCard(std::string name, const std::vector<int>& codes);

    // The money of one row duel from d1's side: cIndex 1 the back rows, 2 the middle rows, 3 the front rows; any
    // other cIndex 0.
    static std::int64_t compare(const DataCard& d1, const DataCard& d2, int cIndex, int stake);
};
