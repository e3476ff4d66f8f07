#pragma once
// engine::HorizontalLayout: lines up the node's children that take a slot (LayoutGroup) from the left, each at
// its own width (or its LayoutElement's) plus the spacing, and makes the node as wide as the row: a hand of
// cards, a row of buttons, the content of a horizontal ScrollView.
#include "engine/widgets/LayoutGroup.h"

namespace engine {

class HorizontalLayout : public LayoutGroup {
  public:
    // Children take the node's full height (less the top and bottom padding) when set; otherwise they keep
    // their own vertical anchors and position.
    bool stretchHeight = true;

    void layout() override;
};

}  // namespace engine
