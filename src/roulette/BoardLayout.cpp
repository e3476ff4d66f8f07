/*
 * Builds the table of betting cells from a few constants, with `numberCentre` as the base from
 * which number, split and corner positions are derived. `makeCells` appends the zero and the
 * numbers first, then splits, corners and the outside cells, and `cells` keeps the finished list
 * for the life of the program. The order matters, because later cells lie over earlier ones and
 * the narrow splits and corners must stay above the numbers they overlap.
 */
#include "roulette/BoardLayout.h"

#include "roulette/BetHandle.h"
#include "roulette/ResultDisplay.h"

namespace Roulette {

// The result's y holds the table's z. For n = 17 the column is 5 and the row 1, giving x = 35 +
// 5.5 x 5 = 62.5 and z = -9 + 1.5 x 6 = 0. Zero and negative numbers give the centre of the zero's
// cell.
engine::Vec2 BoardLayout::numberCentre(int n) {
    if (n <= 0) return {LEFT + CELL_W / 2, FAR + 1.5f * CELL_D};
    const int column = (n - 1) / 3, row = 2 - (n - 1) % 3;  // row 0 is the far one
    return {GRID_LEFT + (static_cast<float>(column) + 0.5f) * CELL_W, FAR + (static_cast<float>(row) + 0.5f) * CELL_D};
}

namespace {

std::vector<CellSpec> makeCells() {
    using B = BoardLayout;
    std::vector<CellSpec> out;
    out.push_back({BetHandle::cellName(0), {0}, B::LEFT + B::CELL_W / 2, 0, B::CELL_W, 3 * B::CELL_D});
    for (int n = 1; n <= 36; ++n) {
        engine::Vec2 c = B::numberCentre(n);
        out.push_back({BetHandle::cellName(n), {n}, c.x, c.y, B::CELL_W, B::CELL_D});
    }
    // Splits across a column line (n, n + 3) and a row line (n, n + 1), then corners of four.
    for (int n = 1; n <= 33; ++n) {
        engine::Vec2 a = B::numberCentre(n), b = B::numberCentre(n + 3);
        out.push_back({"Split_" + std::to_string(n) + "_" + std::to_string(n + 3),
                       {n, n + 3},
                       (a.x + b.x) / 2,
                       a.y,
                       B::LINE,
                       B::CELL_D - B::LINE});
    }
    for (int n = 1; n <= 36; ++n) {
        // Multiples of 3 lie in the far row, and n + 1 would be in the next column.
        if (n % 3 == 0) continue;
        engine::Vec2 a = B::numberCentre(n), b = B::numberCentre(n + 1);
        out.push_back({"Split_" + std::to_string(n) + "_" + std::to_string(n + 1),
                       {n, n + 1},
                       a.x,
                       (a.y + b.y) / 2,
                       B::CELL_W - B::LINE,
                       B::LINE});
    }
    for (int n = 1; n <= 32; ++n) {
        if (n % 3 == 0) continue;
        // n + 4 is diagonally opposite, so the midpoint is the shared corner: for 1 and 5 it is
        // (40, 3), covering 1, 2, 4 and 5.
        engine::Vec2 a = B::numberCentre(n), d = B::numberCentre(n + 4);
        CellSpec corner{"Corner_" + std::to_string(n),
                        {n, n + 1, n + 3, n + 4},
                        (a.x + d.x) / 2,
                        (a.y + d.y) / 2,
                        B::LINE,
                        B::LINE};
        // Corners are the only cells made with this off.
        corner.placeOnCell = false;
        out.push_back(corner);
    }
    auto outside = [&](std::string name, std::vector<int> values, float x, float z, float w, float d) {
        CellSpec cell{std::move(name), std::move(values), x, z, w, d};
        cell.outside = true;
        out.push_back(cell);
    };
    const float right = B::GRID_LEFT + 12 * B::CELL_W;
    for (int c = 0; c < 3; ++c) {  // the column cells, far row first
        std::vector<int> values;
        // The far row comes first, so c = 0 gives 3, 6, ..., 36 under the name Column_3.
        for (int n = 3 - c; n <= 36; n += 3) values.push_back(n);
        outside("Column_" + std::to_string(3 - c), values, right + B::CELL_W / 2, B::FAR + (c + 0.5f) * B::CELL_D,
                B::CELL_W, B::CELL_D);
    }
    const float dozens = B::FAR + 3.5f * B::CELL_D, evens = B::FAR + 4.5f * B::CELL_D;
    for (int d = 0; d < 3; ++d) {
        std::vector<int> values;
        for (int n = 12 * d + 1; n <= 12 * d + 12; ++n) values.push_back(n);
        // For d = 1 the values are 13 to 24, centred at x = 35 + 6 x 5 = 65 and 20 wide.
        outside("Dozen_" + std::to_string(d + 1), values, B::GRID_LEFT + (4 * d + 2) * B::CELL_W, dozens, 4 * B::CELL_W,
                B::CELL_D);
    }
    const char* names[] = {"Low", "Even", "Red", "Black", "Odd", "High"};
    for (int k = 0; k < 6; ++k) {
        std::vector<int> values;
        for (int n = 1; n <= 36; ++n) {
            const bool red = NumberColours::isRed(n);
            // The entries must stay in the order of `names`, since k indexes both. Black is simply
            // not red, which works because the loop leaves out zero.
            const bool in[] = {n <= 18, n % 2 == 0, red, !red, n % 2 == 1, n >= 19};
            if (in[k]) values.push_back(n);
        }
        outside(names[k], values, B::GRID_LEFT + (2 * k + 1) * B::CELL_W, evens, 2 * B::CELL_W, B::CELL_D);
    }
    return out;
}

}  // namespace

const std::vector<CellSpec>& BoardLayout::cells() {
    // Built on the first call and never changed, so references to the list and its cells stay
    // valid.
    static const std::vector<CellSpec> all = makeCells();
    return all;
}

}  // namespace Roulette
