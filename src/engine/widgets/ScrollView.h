#pragma once
// engine::ScrollView: a clipped window onto a taller content node that the user drags up and down. The content
// is anchored at the top of the view; its offset runs from 0 (top shown) to content height - view height.
// A VerticalLayout on the content makes it a list.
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
    // Makes (or takes) the content node below this one and anchors it at the top.
    Node& content();
    void setContent(Node& n);

    float offset() const { return offset_; }
    void setOffset(float y);
    float maxOffset() const;
    // 1 with the top shown, 0 with the bottom shown.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void setScrollbar(Scrollbar* s);
    Subscription onValueChanged(std::function<void(float)> f) { return listeners_.add(std::move(f)); }

    bool handlesDrag() const override { return true; }
    void drag(const PointerData& d) override;
    void lateUpdate() override;

    bool clipsChildren() const override { return true; }
    bool blocksPointer() const override { return true; }
    void draw(DrawContext& ctx) const override;
    void drawAfterChildren(DrawContext& ctx) const override;

  private:
    void apply();
    Ref<Node> content_;
    Ref<Scrollbar> scrollbar_;
    Listeners<float> listeners_;
    Subscription scrollbarLink_;  // the bar moves this view while both live
    float offset_ = 0;
    bool syncing_ = false;
};

}  // namespace engine
