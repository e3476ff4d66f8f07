#pragma once
// engine::Button: runs its click listeners when tapped while interactable. With a look it shows its state the
// way a desktop user expects: normal, hovered while the pointer is over it, pressed while held, and disabled
// when not interactable, each a sprite (empty: the normal one) and a tint on its target image (the image on its
// own node unless another is set). The tint multiplies the colour the image had when the look was set.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Listeners.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Image;

struct ButtonLook {
    std::string normal, hovered, pressed, disabled;  // sprites; empty: the normal one
    Colour normalTint = Colour::white();
    Colour hoveredTint = Colour::white();
    Colour pressedTint = Colour(0.86f, 0.86f, 0.86f);
    Colour disabledTint = Colour(0.72f, 0.72f, 0.72f, 0.75f);

    // One sprite family: "<base>", "<base>_hover", "<base>_pressed", "<base>_disabled".
    static ButtonLook family(const std::string& base);
};

class Button : public Component, public PointerHandler {
  public:
    enum class State { Normal, Hovered, Pressed, Disabled };

    Subscription onClick(std::function<void()> f) { return listeners_.add(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    // A tap runs `f` and nothing else, for as long as the button lives: every listener goes, and with them what
    // the button owned of them (a button bound again and again keeps one).
    void setOnlyTap(std::function<void()> f) {
        removeAllListeners();
        dropOwned();
        own(onClick(std::move(f)));
    }
    std::size_t listenerCount() const { return listeners_.size(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    void setLook(ButtonLook look);
    const ButtonLook* look() const { return hasLook_ ? &look_ : nullptr; }
    // The image the look is shown on; none: the image on the button's own node.
    void setTarget(Image* image);
    State state() const;

    // Runs the listeners as a tap would (when interactable and active).
    void invoke();

    bool handlesClick() const override { return true; }
    void click(const PointerData&) override { invoke(); }
    void pointerDown(const PointerData&) override;
    void pointerUp(const PointerData&) override;
    void pointerEnter(const PointerData&) override;
    void pointerExit(const PointerData&) override;
    void refreshState() override;

  private:
    Image* target() const;
    void apply();

    Listeners<> listeners_;
    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false;
    bool hasLook_ = false;
    ButtonLook look_;
    Colour base_ = Colour::white();
    Ref<Image> target_;
};

}  // namespace engine
