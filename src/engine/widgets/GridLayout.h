#pragma once
// engine::GridLayout: puts the node's children that take a slot (LayoutGroup) into cells of one size, row by row
// from the top-left, and makes the node as tall as its rows: an emoticon picker, a board of tables.
#include "engine/widgets/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    // Cells in a row; 0 fits as many as the node's width (less the padding) holds, at least one.
    int columns = 0;
    // Between rows; negative: the same as between columns.
    float rowSpacing = -1;

    // The columns in force now.
    int currentColumns() const;
    void layout() override;
};

}  // namespace engine
