#pragma once
// engine::ScrollView: a clipped window onto a taller (or, horizontal, wider) content node that the user drags.
// Vertical: the content is anchored at the top of the view and its offset runs from 0 (top shown) to content
// height - view height. Horizontal: anchored at the left, from 0 (left edge shown) to content width - view width.
// A layout on the content (VerticalLayout, HorizontalLayout, GridLayout) makes it a list. The view sets the
// content's place along its axis only; across it the content stays where it is put (a page sliding in).
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class Scrollbar;

class ScrollView : public Behaviour, public PointerHandler {
  public:
    enum class Axis { Vertical, Horizontal };
    Axis axis() const { return axis_; }
    bool horizontal() const { return axis_ == Axis::Horizontal; }
    // Anchors the content (and a scrollbar) anew for the axis.
    void setAxis(Axis a);

    // Makes (or takes) the content node below this one and anchors it at the top (or the left).
    Node& content();
    void setContent(Node& n);
    // The length of the view along its axis.
    float viewLength() const;

    float offset() const { return offset_; }
    void setOffset(float y);
    float maxOffset() const;
    // 1 with the top shown, 0 with the bottom shown.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // 0 with the left edge shown, 1 with the right one.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    void setScrollbar(Scrollbar* s);
    // The normalized position along the axis, after each move.
    Subscription onValueChanged(std::function<void(float)> f) { return listeners_.add(std::move(f)); }

    bool handlesDrag() const override { return true; }
    void drag(const PointerData& d) override;
    void lateUpdate() override;
    // It keeps its content in place after what frames change: nothing of its own comes due.
    Due nextDue() const override { return Due::never(); }

    bool clipsChildren() const override { return true; }
    bool blocksPointer() const override { return true; }
    void draw(DrawContext& ctx) const override;
    void drawAfterChildren(DrawContext& ctx) const override;

  private:
    void apply();
    float contentLength() const;
    float normalizedPosition() const;
    Axis axis_ = Axis::Vertical;
    Ref<Node> content_;
    Ref<Scrollbar> scrollbar_;
    Listeners<float> listeners_;
    Subscription scrollbarLink_;  // the bar moves this view while both live
    float offset_ = 0;
    bool syncing_ = false;
};

}  // namespace engine
