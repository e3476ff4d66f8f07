#pragma once
// What the slot machine works out from a spin's symbol matrix and from its controls, as plain functions: the
// reels that show a bonus symbol, how long each reel runs, the bonus and scatter tests, the bet ladder and the
// check of a stored answer before it is played. Matrix rows are [row - 1], reels [reel - 1]; row 1 is the lowest.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/records/SlotResult.h"

namespace SlotRules {

using Matrix = SlotResult::Matrix;
using Reels = std::array<int, 5>;

constexpr int BONUS = 0;
constexpr int SCATTER = 1;
constexpr int SYMBOLS = 10;
constexpr int TIME_CONTROL = 4;  // base of the reel timing, seconds
constexpr Reels STANDARD_STRIPS{25, 29, 33, 37, 41};
constexpr int EXTRA_PER_SLOW_REEL = 40;  // symbols a reel after the second bonus reel runs longer
constexpr float ROW_SPACING = 201;       // strip symbols are built this far apart
constexpr float STEP = 203;              // and moved by this spacing

// 1 for each reel showing `symbol` in any row; all 0 unless one of reels 1 to 3 shows it.
Reels reelsShowing(const Matrix& m, int symbol);
inline Reels findBonus(const Matrix& m) {
    return reelsShowing(m, BONUS);
}
inline Reels findScatter(const Matrix& m) {
    return reelsShowing(m, SCATTER);
}
// From the second flagged reel to reel 5 the reels get 0, 1, 2, ...; every other reel 0. A reel with a slow
// index of 1 or more has an extended run.
Reels slowIndexes(const Reels& flags);
// The number n of each reel's strip: the standard numbers, each reel after the second flagged one 40 more
// than the reel before it.
Reels stripNumbers(const Reels& flags);

// Reel c (1..5) stops its run at Tc and its drop is aimed with Kc.
inline float stopTime(int reel) {
    return 0.3f * static_cast<float>(reel) + TIME_CONTROL - 2;
}
inline int aim(int reel) {
    return 4 * reel + 24;
}
// The spin end time D for the largest slow index.
inline float endTime(int largestSlow) {
    return TIME_CONTROL + 1.5f - 2 + 1.5f * static_cast<float>(largestSlow);
}

// The heights one strip symbol moves through, from the spin start: each entry is where it goes and in what
// time, the last on the ease-out-back curve. `j` is the strip index 1..n + 3.
struct Move {
    float to;
    float time;
};
std::vector<Move> reelMoves(int reel, int n, int slow, int j);

// True when some active payline 1..lines holds more than two bonus symbols, wherever they sit on it.
bool checkBn(const Matrix& m, int lines);
// True when more than two of the fifteen cells hold the scatter symbol.
bool checkScat(const Matrix& m);
// The bonus cells (row, reel) of every active payline with more than two of them, a cell once per such line.
std::vector<std::array<int, 2>> bonusCells(const Matrix& m, int lines);

// The bet ladder 1..10, 15, 20, 25, 30, 40, 50: the next value up or down, none at the end of the ladder (and,
// for a value off the ladder, by the rule of its range).
std::optional<int> betUp(int bet);
std::optional<int> betDown(int bet);

// Why a stored answer cannot be played (an id off 0..9, a payline off 1..10 or more than ten, a matched count
// off 1..5 or counts not one per payline); empty when it can.
std::string refusal(const Matrix& m, const std::vector<int>& lines, const std::vector<int>& counts);

}  // namespace SlotRules
