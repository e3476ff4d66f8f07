/*
 * Checks the slot rules by direct calls on small hand-built grids, with no scene or engine
 * running. One chain runs through the spin tests: the grid gives the bonus flags, the flags give
 * the slow indexes and strip lengths, and the last reel's slow index gives the end time. Cells are
 * written as (row, reel) counted from 1, while the arrays behind them count from 0. The payline
 * and colour tables remember their last good lookup, so the order of calls on them matters.
 */
#include "minigames/slots/SlotRules.h"

#include <gtest/gtest.h>

#include "minigames/slots/ColorLine.h"
#include "minigames/slots/TransMatrixPos.h"

namespace {

using SlotRules::Matrix;
using SlotRules::Reels;

// A matrix of animals (id 5) with `symbol` at the given (row, reel) cells.
Matrix with(int symbol, std::initializer_list<std::pair<int, int>> cells) {
    Matrix m{};
    // The fill is needed because a fresh matrix is all 0, and 0 is the bonus symbol in these
    // tests. Without it every cell would count as a bonus.
    for (auto& row : m) row.fill(5);
    // Cells count from 1, so {3, 2} writes m[2][1].
    for (auto [row, reel] : cells) m[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)] = symbol;
    return m;
}

TEST(SlotRulesTest, PaylinesAreTheirRowsAndLineTenRepeatsLineFour) {
    const std::array<std::array<int, 5>, 10> rows{{{2, 2, 2, 2, 2},
                                                   {3, 3, 3, 3, 3},
                                                   {1, 1, 1, 1, 1},
                                                   {3, 2, 1, 2, 3},
                                                   {1, 2, 3, 2, 1},
                                                   {2, 3, 3, 3, 2},
                                                   {2, 1, 1, 1, 2},
                                                   {3, 3, 2, 1, 1},
                                                   {1, 1, 2, 3, 3},
                                                   {3, 2, 1, 2, 3}}};
    TransMatrixPos table;
    EXPECT_EQ(table.transPos(0), TransMatrixPos::Cells{});  // all zero before a good lookup
    for (int line = 1; line <= 10; ++line) {
        const auto& cells = table.transPos(line);
        for (int reel = 0; reel < 5; ++reel) {
            EXPECT_EQ(cells[static_cast<std::size_t>(reel)][0],
                      rows[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(reel)])
                << line;
            // The second number of a cell is its reel, so it runs 1 to 5 on every payline.
            EXPECT_EQ(cells[static_cast<std::size_t>(reel)][1], reel + 1);
        }
    }
    // A number off the table gives the last lookup again.
    EXPECT_EQ(table.transPos(11), table.transPos(10));
    EXPECT_EQ(table.transPos(-3)[2][0], 1);

    ColorLine colours;
    EXPECT_EQ(colours.getColorLine(0), (ColorLine::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(colours.getColorLine(6), (ColorLine::Rgba{24, 221, 68, 255}));
    EXPECT_EQ(colours.getColorLine(10), (ColorLine::Rgba{15, 124, 226, 255}));
    EXPECT_EQ(colours.getColorLine(42), (ColorLine::Rgba{15, 124, 226, 255}));
}

TEST(SlotRulesTest, BonusReelsSetTheStripsSlowIndexesAndSpinEnd) {
    struct Case {
        const char* what;
        Matrix m;
        Reels flags, slow, strips;
        float end;
    };
    // Reels after the second flagged one are slowed, counting up from 1. Each step adds 36 symbols
    // to the strip and 1.5 s to the end: with reels 1 and 2 flagged, reel 5 has index 3, so 41 +
    // 108 = 149 symbols and 3.5 + 4.5 = 8.0 s. Bonus symbols on reels 4 and 5 alone are not
    // flagged.
    const Case cases[] = {
        {"none", with(0, {}), {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {25, 29, 33, 37, 41}, 3.5f},
        {"reels 1 and 2", with(0, {{1, 1}, {3, 2}}), {1, 1, 0, 0, 0}, {0, 0, 1, 2, 3}, {25, 29, 69, 109, 149}, 8.0f},
        {"reels 2 and 4", with(0, {{2, 2}, {2, 4}}), {0, 1, 0, 1, 0}, {0, 0, 0, 0, 1}, {25, 29, 33, 37, 77}, 5.0f},
        {"reels 1 and 5", with(0, {{1, 1}, {1, 5}}), {1, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {25, 29, 33, 37, 41}, 3.5f},
        {"reels 4 and 5 only", with(0, {{1, 4}, {3, 5}}), {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {25, 29, 33, 37, 41}, 3.5f},
    };
    for (const auto& c : cases) {
        const Reels flags = SlotRules::findBonus(c.m);
        EXPECT_EQ(flags, c.flags) << c.what;
        const Reels slow = SlotRules::slowIndexes(flags);
        EXPECT_EQ(slow, c.slow) << c.what;
        EXPECT_EQ(SlotRules::stripNumbers(flags), c.strips) << c.what;
        EXPECT_FLOAT_EQ(SlotRules::endTime(slow[4]), c.end) << c.what;
    }
    EXPECT_EQ(SlotRules::findScatter(with(1, {{2, 3}})), (Reels{0, 0, 1, 0, 0}));
}

// Every strip symbol's last move ends where the final three rest: -6, 197 and 400.
TEST(SlotRulesTest, FinalSymbolsComeToRestOnTheWindowRows) {
    const Reels slow{0, 0, 1, 2, 3};
    // These strips and slow indexes belong together: they are the flagged reels 1 and 2 case, so
    // both plain and slowed reels are covered.
    const Reels n{25, 29, 69, 109, 149};
    for (int reel = 1; reel <= 5; ++reel) {
        const int strip = n[static_cast<std::size_t>(reel - 1)], s = slow[static_cast<std::size_t>(reel - 1)];
        const float rests[] = {-6, 197, 400};
        for (int r = 1; r <= 3; ++r) {
            // The three symbols that stay in view are numbered just past the strip, for example
            // 26, 27 and 28 on reel 1.
            const auto moves = SlotRules::reelMoves(reel, strip, s, strip + r);
            ASSERT_EQ(moves.size(), s ? 3u : 2u);
            EXPECT_FLOAT_EQ(moves.back().to, rests[r - 1]) << reel << " row " << r;
            // The first move takes the reel's plain stop time even on a slowed reel; the delay
            // lies in the extra move.
            EXPECT_FLOAT_EQ(moves.front().time, SlotRules::stopTime(reel));
            // The last move is a drop of 200 into place.
            EXPECT_FLOAT_EQ(moves[moves.size() - 2].to - moves.back().to, 200) << reel;
        }
    }
    EXPECT_FLOAT_EQ(SlotRules::stopTime(1), 2.3f);
    EXPECT_FLOAT_EQ(SlotRules::stopTime(5), 3.5f);
    EXPECT_EQ(SlotRules::aim(5), 44);
}

TEST(SlotRulesTest, BonusAndScatterTests) {
    struct Case {
        const char* what;
        Matrix m;
        int lines;
        bool bonus, scatter;
    };
    // Only paylines in play count. The diagonal lies on payline 5 (rows 1, 2, 3 on reels 1 to 3),
    // so it wins with 9 lines and not with 4. The three symbols need not be adjacent, and the
    // scatter test takes no line count.
    const Case cases[] = {
        {"diagonal on payline 5, 9 lines", with(0, {{1, 1}, {2, 2}, {3, 3}}), 9, true, false},
        {"diagonal with 4 lines", with(0, {{1, 1}, {2, 2}, {3, 3}}), 4, false, false},
        {"middle row, not adjacent", with(0, {{2, 1}, {2, 3}, {2, 5}}), 1, true, false},
        {"two bonus symbols", with(0, {{2, 1}, {2, 3}}), 9, false, false},
        {"three scatters", with(1, {{1, 1}, {2, 3}, {3, 5}}), 9, false, true},
        {"two scatters", with(1, {{1, 1}, {3, 5}}), 9, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlotRules::checkBn(c.m, c.lines), c.bonus) << c.what;
        EXPECT_EQ(SlotRules::checkScat(c.m), c.scatter) << c.what;
    }
    // The frames of a bonus win: each bonus cell of each payline that holds three.
    const auto cells = SlotRules::bonusCells(with(0, {{2, 1}, {2, 3}, {2, 5}}), 9);
    // Only payline 1 holds all three. Paylines 6 and 7 cross two of them, on reels 1 and 5, and
    // add no cells.
    EXPECT_EQ(cells, (std::vector<std::array<int, 2>>{{2, 1}, {2, 3}, {2, 5}}));
}

TEST(SlotRulesTest, TheBetLadderBothWays) {
    std::vector<int> up{1}, down{50};
    while (auto next = SlotRules::betUp(up.back())) up.push_back(*next);
    while (auto next = SlotRules::betDown(down.back())) down.push_back(*next);
    EXPECT_EQ(up, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50}));
    EXPECT_EQ(down, (std::vector<int>{50, 40, 30, 25, 20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // 51 is not a step of the ladder, so it has no next bet; it is not rounded down to 50.
    EXPECT_FALSE(SlotRules::betDown(51));
    EXPECT_FALSE(SlotRules::betUp(60));
}

TEST(SlotRulesTest, AnAnswerIsCheckedWholeBeforeItIsPlayed) {
    Matrix good{};
    Matrix bad = good;
    bad[1][3] = 11;
    struct Case {
        const char* what;
        Matrix m;
        std::vector<int> lines, counts;
        bool plays;
    };
    // Lines and counts pair up by index. In the last case each line number and count is acceptable
    // by itself, so it is the length of the list that gets it refused.
    const Case cases[] = {
        {"no win", good, {}, {}, true},
        {"two lines", good, {1, 4}, {3, 5}, true},
        {"payline 10", good, {10}, {2}, true},
        {"an id of 11", bad, {}, {}, false},
        {"payline 11", good, {11}, {3}, false},
        {"payline 0", good, {0}, {3}, false},
        {"a count of 6", good, {1}, {6}, false},
        {"a count of 0 (missing)", good, {1, 2}, {3, 0}, false},
        {"counts without lines", good, {}, {3}, false},
        {"eleven lines", good, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},
    };
    // An empty refusal text means the answer may be played.
    for (const auto& c : cases) EXPECT_EQ(SlotRules::refusal(c.m, c.lines, c.counts).empty(), c.plays) << c.what;
}

}  // namespace
