#pragma once
// Base of the widgets whose value follows the pointer along them (sliders, scrollbars): a press or a drag sets
// the value from where the pointer is, left to right or, when vertical, bottom to top.
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"

namespace engine {

class Node;

// Where a screen point falls along a node's rectangle, 0 at the left (bottom) edge to 1 at the right (top).
float positionAlong(const Node& node, Vec2 screenPoint, bool vertical);

class PointerTrack : public Component, public PointerHandler {
  public:
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    Subscription onValueChanged(std::function<void(float)> f) { return listeners_.add(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }

    bool handlesClick() const override { return true; }
    bool handlesDrag() const override { return true; }
    void pointerDown(const PointerData& d) override { follow(positionAlong(node(), d.position, vertical_)); }
    void drag(const PointerData& d) override { follow(positionAlong(node(), d.position, vertical_)); }

  protected:
    // The pointer is at this fraction of the track.
    virtual void follow(float along) = 0;
    Listeners<float> listeners_;
    bool vertical_ = false;
};

}  // namespace engine
