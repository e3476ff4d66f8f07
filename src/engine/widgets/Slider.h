#pragma once
// engine::Slider: a value between min and max, set by pressing or dragging along the node (left to right, or
// bottom to top when vertical). The fill node's right (or top) anchor follows the value; the handle node is
// anchored at it.
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Where a screen point falls along a node's rectangle, 0 at the left (bottom) edge to 1 at the right (top).
float positionAlong(const Node& node, Vec2 screenPoint, bool vertical);

class Slider : public Component, public PointerHandler {
  public:
    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void setFill(Node* n);
    void setHandle(Node* n);
    int onValueChanged(std::function<void(float)> f) { return listeners_.add(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }

    bool handlesClick() const override { return true; }
    bool handlesDrag() const override { return true; }
    void pointerDown(const PointerData& d) override { follow(d); }
    void drag(const PointerData& d) override { follow(d); }

  private:
    void follow(const PointerData& d);
    void refreshVisuals();

    Listeners<float> listeners_;
    Ref<Node> fill_, handle_;
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false, vertical_ = false, interactable_ = true;
};

}  // namespace engine
