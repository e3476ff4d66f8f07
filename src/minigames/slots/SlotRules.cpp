/*
 * Works out from a result of three rows and five reels which reels are drawn out, how they move,
 * whether bonus or scatter symbols win, and whether the data is acceptable. Rows, reels and lines
 * count from 1, while the per-reel arrays are indexed from 0. Nothing here keeps state.
 */
#include "minigames/slots/SlotRules.h"

#include <fmt/format.h>

#include <algorithm>

#include "minigames/slots/TransMatrixPos.h"

namespace SlotRules {

namespace {

// Does no range check, so callers must keep row within 1..3 and reel within 1..5.
int at(const Matrix& m, int row, int reel) {
    return m[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)];
}

int bonusOnLine(const Matrix& m, int line) {
    const auto rows = TransMatrixPos::rows(line);
    int count = 0;
    for (int reel = 1; reel <= 5; ++reel)
        if (at(m, rows[static_cast<std::size_t>(reel - 1)], reel) == BONUS) ++count;
    return count;
}

}  // namespace

Reels reelsShowing(const Matrix& m, int symbol) {
    Reels flags{};
    for (int reel = 1; reel <= 5; ++reel)
        for (int row = 1; row <= 3; ++row)
            if (at(m, row, reel) == symbol) flags[static_cast<std::size_t>(reel - 1)] = 1;
    // With none on the first three reels, at most two reels can show the symbol, so the flags are
    // dropped.
    if (!flags[0] && !flags[1] && !flags[2]) flags = {};
    return flags;
}

Reels slowIndexes(const Reels& flags) {
    Reels slow{};
    int flagged = 0, next = -1;
    for (std::size_t c = 0; c < 5; ++c) {
        // Counting starts at the second flagged reel, which itself gets 0: flags 1,0,1,0,1 give
        // 0,0,0,1,2.
        if (next < 0 && flags[c] && ++flagged == 2) next = 0;
        if (next >= 0) slow[c] = next++;
    }
    return slow;
}

Reels stripNumbers(const Reels& flags) {
    Reels n = STANDARD_STRIPS;
    const Reels slow = slowIndexes(flags);
    // Goes left to right because each slow reel builds on its neighbour's raised number: with
    // 0,0,0,1,2 the last reel ends two extras above the third.
    for (std::size_t c = 1; c < 5; ++c)
        if (slow[c] > 0) n[c] = n[c - 1] + EXTRA_PER_SLOW_REEL;
    return n;
}

// Either way the last move ends 200 below the one before it. A slow reel adds a long middle move
// of 1.5 s per slow index, so 3 s for index 2.
std::vector<Move> reelMoves(int reel, int n, int slow, int j) {
    const float tc = stopTime(reel);
    const float k = static_cast<float>(aim(reel)), fj = static_cast<float>(j), fn = static_cast<float>(n);
    if (slow == 0) return {{600 - STEP * (k - fj), tc}, {400 - STEP * (k - fj), 0.7f}};
    return {{400 - STEP * (k - fj), tc},
            {-9 - STEP * (fn - fj), 1.5f * static_cast<float>(slow)},
            {-209 - STEP * (fn - fj), 0.5f}};
}

bool checkBn(const Matrix& m, int lines) {
    for (int line = 1; line <= std::min(lines, 9); ++line)
        if (bonusOnLine(m, line) > 2) return true;
    return false;
}

bool checkScat(const Matrix& m) {
    int count = 0;
    for (const auto& row : m) count += static_cast<int>(std::count(row.begin(), row.end(), SCATTER));
    return count > 2;
}

// A cell shared by two winning lines is listed once for each.
std::vector<std::array<int, 2>> bonusCells(const Matrix& m, int lines) {
    std::vector<std::array<int, 2>> cells;
    for (int line = 1; line <= std::min(lines, 9); ++line) {
        if (bonusOnLine(m, line) <= 2) continue;
        const auto rows = TransMatrixPos::rows(line);
        for (int reel = 1; reel <= 5; ++reel) {
            const int row = rows[static_cast<std::size_t>(reel - 1)];
            if (at(m, row, reel) == BONUS) cells.push_back({row, reel});
        }
    }
    return cells;
}

// The steps run 1 to 10 by ones, to 30 by fives and to 50 by tens: 10 gives 15, 30 gives 40, and
// 50 gives nothing. betDown takes the same steps back.
std::optional<int> betUp(int bet) {
    if (bet <= 9) return bet + 1;
    if (bet <= 29) return bet + 5;
    if (bet <= 49) return bet + 10;
    return std::nullopt;
}

std::optional<int> betDown(int bet) {
    if (bet >= 2 && bet <= 10) return bet - 1;
    if (bet >= 11 && bet <= 30) return bet - 5;
    if (bet >= 31 && bet <= 50) return bet - 10;
    return std::nullopt;
}

// Returns the first reason found, or an empty string if the result is accepted.
std::string refusal(const Matrix& m, const std::vector<int>& lines, const std::vector<int>& counts) {
    for (const auto& row : m)
        for (int id : row)
            if (id < 0 || id >= SYMBOLS) return fmt::format("symbol id {} is not 0..9", id);
    if (lines.size() > TransMatrixPos::LINES) return fmt::format("{} winning lines, more than 10", lines.size());
    for (int line : lines)
        if (line < 1 || line > TransMatrixPos::LINES) return fmt::format("payline {} is not 1..10", line);
    if (counts.size() != lines.size())
        return fmt::format("{} matched counts for {} winning lines", counts.size(), lines.size());
    for (int count : counts)
        if (count < 1 || count > 5) return fmt::format("matched count {} is not 1..5", count);
    return {};
}

}  // namespace SlotRules
