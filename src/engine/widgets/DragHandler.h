#pragma once
// engine::DragHandler: drag, end-of-drag and tap callbacks on a node. Released over itself, a dragged node gets
// its tap before the end of the drag, so a handler can tell a drag that did something (and should not count
// as a tap) from one that did not.
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"

namespace engine {

class DragHandler : public Component, public PointerHandler {
  public:
    using Fn = std::function<void(const PointerData&)>;
    Subscription onBeginDrag(Fn f) { return begin_.add(std::move(f)); }
    Subscription onDrag(Fn f) { return drag_.add(std::move(f)); }
    Subscription onEndDrag(Fn f) { return end_.add(std::move(f)); }
    Subscription onTap(Fn f) { return tap_.add(std::move(f)); }
    void clear() { begin_.clear(), drag_.clear(), end_.clear(), tap_.clear(); }

    bool handlesClick() const override { return !tap_.empty(); }
    bool handlesDrag() const override { return true; }
    void click(const PointerData& d) override { tap_(d); }
    void beginDrag(const PointerData& d) override { begin_(d); }
    void drag(const PointerData& d) override { drag_(d); }
    void endDrag(const PointerData& d) override { end_(d); }

  private:
    Listeners<const PointerData&> begin_, drag_, end_, tap_;
};

}  // namespace engine
