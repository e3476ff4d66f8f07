#pragma once
// The roulette board's cells in the table's frame (units of the table's root; y up, z towards the player): the
// zero, the 36 numbers in 12 columns of 3 (the far row 3, 6, ..., 36), splits between neighbours and corners of
// four, the three columns, the three dozens and the six even-money cells. Every cell is an upright rectangle of
// the table's plane, its sides along x and z, so under the view's tilt about x it stays an upright rectangle on
// screen.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Roulette {

struct CellSpec {
    std::string name;
    std::vector<int> values;
    float x = 0, z = 0, width = 0, depth = 0;  // centre and size on the table
    bool placeOnCell = true;
    bool outside = false;
};

class BoardLayout {
  public:
    static constexpr float CELL_W = 5, CELL_D = 6;  // one number
    static constexpr float LEFT = 30;               // the zero's left edge
    static constexpr float GRID_LEFT = LEFT + CELL_W;
    static constexpr float FAR = -1.5f * CELL_D;  // the far edge of the numbers
    static constexpr float HEIGHT = 64.7f;        // the board's plane
    static constexpr float WIDTH = 14 * CELL_W;   // zero, 12 columns, the column cells
    static constexpr float DEPTH = 5 * CELL_D;    // 3 rows of numbers, the dozens, the even-money row
    static constexpr float LINE = 1.6f;           // the width of a split or corner cell

    // Every cell, in the order they are made (later cells lie over earlier ones).
    static const std::vector<CellSpec>& cells();
    // The board's centre on the table.
    static engine::Vec3 centre() { return {LEFT + WIDTH / 2, HEIGHT, FAR + DEPTH / 2}; }
    // The centre of number n's cell.
    static engine::Vec2 numberCentre(int n);
};

}  // namespace Roulette
