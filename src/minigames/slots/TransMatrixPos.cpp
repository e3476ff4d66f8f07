#include "minigames/slots/TransMatrixPos.h"

namespace {

constexpr std::array<std::array<int, 5>, TransMatrixPos::LINES> ROWS{{
    {2, 2, 2, 2, 2},  // middle row
    {3, 3, 3, 3, 3},  // top row
    {1, 1, 1, 1, 1},  // bottom row
    {3, 2, 1, 2, 3},  // V
    {1, 2, 3, 2, 1},  // inverted V
    {2, 3, 3, 3, 2},  // raised middle
    {2, 1, 1, 1, 2},  // lowered middle
    {3, 3, 2, 1, 1},  // falling step
    {1, 1, 2, 3, 3},  // rising step
    {3, 2, 1, 2, 3},  // payline 4 again
}};

}  // namespace

std::array<int, 5> TransMatrixPos::rows(int line) {
    if (line < 1 || line > LINES) return {};
    return ROWS[static_cast<std::size_t>(line - 1)];
}

const TransMatrixPos::Cells& TransMatrixPos::transPos(int line) {
    if (line < 1 || line > LINES) return pos;
    const auto r = rows(line);
    for (int reel = 0; reel < 5; ++reel)
        pos[static_cast<std::size_t>(reel)] = {r[static_cast<std::size_t>(reel)], reel + 1};
    return pos;
}
