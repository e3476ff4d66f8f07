#pragma once
// The paylines of the slot machine: each is five cells, one per reel, as (row 1..3, reel 1..5), row 1 the lowest.
// Payline 10 covers the cells of payline 4; only the server ever names it.
#include <array>

class TransMatrixPos {
  public:
    static constexpr int LINES = 10;
    using Cells = std::array<std::array<int, 2>, 5>;  // [cell 0..4] = {row, reel}

    // The cells of payline `line`, kept in `pos`; any other number gives the table looked up last (all zero
    // before the first good lookup).
    const Cells& transPos(int line);
    // The row of each reel on payline `line` (1..10); all zero for any other number.
    static std::array<int, 5> rows(int line);

    int soluong = 0;
    Cells pos{};
};
