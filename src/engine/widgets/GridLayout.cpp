/*
 * Settles the column count first, then turns each slot's index into a column and row by remainder
 * and division, and finally sets the node's height from the rows used.
 */
#include "engine/widgets/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

int GridLayout::currentColumns() const {
    if (columns > 0) return columns;
    float room = node().transform().size().x - paddingLeft - paddingRight;
    float step = cellSize.x + currentSpacing();
    if (step <= 0) return 1;
    // Each column but the last carries a gap, so one gap is added to the room: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps a rounding error from
    // losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((room + currentSpacing()) / step + 1e-4f)));
}

void GridLayout::layout() {
    const float gap = currentSpacing(), rowGap = rowSpacing < 0 ? gap : rowSpacing;
    const auto cols = static_cast<std::size_t>(currentColumns());
    const auto& all = slots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        float col = static_cast<float>(i % cols), row = static_cast<float>(i / cols);
        placeTopLeft(*all[i].node, {paddingLeft + col * (cellSize.x + gap), paddingTop + row * (cellSize.y + rowGap)},
                     cellSize);
    }
    // Rounds up: 7 children in 3 columns make 3 rows. No children make 0 rows, which needs its own
    // case below because rows - 1 would wrap round.
    std::size_t rows = (all.size() + cols - 1) / cols;
    float h = rows == 0 ? 0 : static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * rowGap;
    fitHeight(paddingTop + h + paddingBottom);
}

}  // namespace engine
