#pragma once
// engine::LayoutGroup: what the vertical, horizontal and grid layouts share: the spacing (fixed, plus shares of
// the screen's width and height, so that a row of seats spreads on a wider screen), the padding, and which
// children take a slot: the active ones in sibling order, and the inactive ones whose LayoutElement keeps their
// slot. A layout lays out after the frame's changes (lateUpdate) and whenever layout() is called.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Node;

class LayoutGroup : public Behaviour {
  public:
    float spacing = 0;
    // Added to `spacing`: these shares of the screen's width (x) and height (y).
    Vec2 spacingOfScreen{};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    // The spacing in force now, in layout units.
    float currentSpacing() const;
    virtual void layout() = 0;
    void lateUpdate() override { layout(); }
    // It lays out after what frames change (its children, the window's shape): nothing of its own comes due.
    Due nextDue() const override { return Due::never(); }

  protected:
    struct Slot {
        Node* node;
        Vec2 size;  // LayoutElement::sizeOf
    };
    // Laid out every frame: the list is kept between calls rather than made anew (valid until the next call).
    const std::vector<Slot>& slots() const;
    // Makes the node this tall (or wide), whatever its anchors add.
    void fitHeight(float h);
    void fitWidth(float w);

  private:
    mutable std::vector<Slot> slots_;
};

// Places a child by the top-left corner of its rectangle, measured from the top-left of its parent's (x to the
// right, y downwards), with the given size; the child is anchored at that corner.
void placeTopLeft(Node& child, Vec2 topLeft, Vec2 size);

}  // namespace engine
