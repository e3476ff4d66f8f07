#pragma once
// engine::Toggle: an on/off switch. A tap flips it; the checkmark node (when set) is shown while it is on.
// Toggles that share a ToggleGroup behave as radio buttons: turning one on turns the others off.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class Toggle;

class ToggleGroup {
  public:
    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t);
    Toggle* active() const;

  private:
    std::vector<Ref<Toggle>> members_;
};

class Toggle : public Component, public PointerHandler {
  public:
    ~Toggle() override;
    bool isOn() const { return on_; }
    // notify: call the value listeners when the value changes.
    void setIsOn(bool on, bool notify = true);
    Subscription onValueChanged(std::function<void(bool)> f) { return listeners_.add(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    void setCheckmark(Node* n);
    void setGroup(std::shared_ptr<ToggleGroup> g);

    bool handlesClick() const override { return true; }
    void click(const PointerData&) override;

  private:
    Listeners<bool> listeners_;
    Ref<Node> checkmark_;
    std::shared_ptr<ToggleGroup> group_;
    bool on_ = false;
    bool interactable_ = true;
};

}  // namespace engine
