#pragma once
// engine::VerticalLayout: stacks the node's children that take a slot (LayoutGroup) from the top down, each at
// its own height (or its LayoutElement's) plus the spacing, and makes the node as tall as the stack.
#include "engine/widgets/LayoutGroup.h"

namespace engine {

class VerticalLayout : public LayoutGroup {
  public:
    // Children take the node's full width (less the side padding) when set; otherwise they keep their own
    // horizontal anchors and position.
    bool stretchWidth = true;

    void layout() override;
};

}  // namespace engine
