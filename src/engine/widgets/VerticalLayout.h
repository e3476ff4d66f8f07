#pragma once
// engine::VerticalLayout: stacks the node's active children from the top down, each at its own height plus
// the spacing, and makes the node as tall as the stack. It lays out after the frame's changes (lateUpdate) and
// whenever layout() is called.
#include "engine/Behaviour.h"

namespace engine {

class VerticalLayout : public Behaviour {
  public:
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;
    // Children take the node's full width (less the side padding) when set.
    bool stretchWidth = true;
    float paddingLeft = 0, paddingRight = 0;

    void layout();
    void lateUpdate() override { layout(); }
};

}  // namespace engine
