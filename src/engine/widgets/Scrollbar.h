#pragma once
// engine::Scrollbar: a position 0..1 and a handle whose length is the visible share (size). Dragging along it
// moves the position; a ScrollView keeps it in step with its content.
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Scrollbar : public Component, public PointerHandler {
  public:
    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float size() const { return size_; }
    void setSize(float s);
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    void setHandle(Node* n);
    int onValueChanged(std::function<void(float)> f) { return listeners_.add(std::move(f)); }

    bool handlesClick() const override { return true; }
    bool handlesDrag() const override { return true; }
    void pointerDown(const PointerData& d) override { follow(d); }
    void drag(const PointerData& d) override { follow(d); }

  private:
    void follow(const PointerData& d);
    void refreshHandle();

    Listeners<float> listeners_;
    Ref<Node> handle_;
    float value_ = 0, size_ = 0.2f;
    bool vertical_ = true;
};

}  // namespace engine
