#pragma once
// engine::LayoutElement: what a child tells the layout it sits in: the size it wants (instead of its own
// rectangle's), whether it keeps its slot while inactive (a seat that stays in place when it empties), or that
// the layout leaves it alone.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;

class LayoutElement : public Component {
  public:
    // Negative: the node's own width or height.
    float preferredWidth = -1, preferredHeight = -1;
    // An inactive child keeps its place (and the others stay where they are) instead of closing up.
    bool keepSlotWhenInactive = false;
    // The layout neither places nor counts the child (a badge drawn over its siblings).
    bool ignoreLayout = false;

    LayoutElement& setPreferredSize(Vec2 s) {
        preferredWidth = s.x, preferredHeight = s.y;
        return *this;
    }

    // The size a layout gives the node: the preferred one where set, else the node's own.
    static Vec2 sizeOf(const Node& n);
};

}  // namespace engine
