#pragma once
// engine::Button: runs its click listeners when tapped while interactable.
#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"

namespace engine {

class Button : public Component, public PointerHandler {
  public:
    Subscription onClick(std::function<void()> f) { return listeners_.add(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    // Runs the listeners as a tap would (when interactable and active).
    void invoke();

    bool handlesClick() const override { return true; }
    void click(const PointerData&) override { invoke(); }

  private:
    Listeners<> listeners_;
    bool interactable_ = true;
};

}  // namespace engine
