/*
 * Pointer events and setters change three flags (interactable, pressed, hovered), and apply()
 * turns the state they give into a sprite and a tint on the target image. Without a look or an
 * image the flags are still tracked but nothing is shown. Clicks take a separate path through
 * invoke() to the listeners.
 */
#include "engine/widgets/Button.h"

#include "engine/Node.h"
#include "engine/widgets/Image.h"

namespace engine {

namespace {
Colour times(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

ButtonLook ButtonLook::family(const std::string& base) {
    ButtonLook look;
    look.normal = base;
    look.hovered = base + "_hover";
    look.pressed = base + "_pressed";
    look.disabled = base + "_disabled";
    // The family's sprites draw every state themselves.
    look.pressedTint = look.disabledTint = Colour::white();
    return look;
}

void Button::invoke() {
    // click() calls this without a check of its own, so this test is what stops taps on a disabled
    // or hidden button.
    if (interactable_ && activeAndEnabled()) listeners_();
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    // A press is dropped, but hovered_ stays, so a button enabled again under the pointer shows as
    // hovered at once.
    if (!on) pressed_ = false;
    apply();
}

void Button::setLook(ButtonLook look) {
    look_ = std::move(look);
    hasLook_ = true;
    if (Image* image = target()) base_ = image->colour();
    apply();
}

void Button::setTarget(Image* image) {
    target_ = image;
    if (hasLook_ && image) {
        base_ = image->colour();
        apply();
    }
}

Image* Button::target() const {
    if (target_) return target_.get();
    return node().get<Image>();
}

// The order is the priority: a held button is usually hovered too and shows as pressed, then as
// hovered again on release.
Button::State Button::state() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Hovered;
    return State::Normal;
}

void Button::apply() {
    Image* image = hasLook_ ? target() : nullptr;
    if (!image) return;
    const std::string* sprite = &look_.normal;
    Colour tint = look_.normalTint;
    switch (state()) {
        case State::Normal:
            break;
        case State::Hovered:
            sprite = &look_.hovered, tint = look_.hoveredTint;
            break;
        case State::Pressed:
            sprite = &look_.pressed, tint = look_.pressedTint;
            break;
        case State::Disabled:
            sprite = &look_.disabled, tint = look_.disabledTint;
            break;
    }
    // With no sprite for the state and no normal one either, the image keeps its own sprite and
    // only the tint changes.
    if (!sprite->empty())
        image->setSprite(*sprite);
    else if (!look_.normal.empty())
        image->setSprite(look_.normal);
    // Starting from base_ rather than the image's current colour keeps tints from piling up: a
    // base red of 0.5 under a pressed tint of 0.86 gives 0.43 however often this runs.
    image->setColour(times(base_, tint));
}

void Button::pointerDown(const PointerData&) {
    if (!interactable_) return;
    pressed_ = true;
    apply();
}

void Button::pointerUp(const PointerData&) {
    pressed_ = false;
    apply();
}

void Button::pointerEnter(const PointerData&) {
    hovered_ = true;
    apply();
}

void Button::pointerExit(const PointerData&) {
    hovered_ = false;
    apply();
}

void Button::refreshState() {
    // Switched off or hidden: whatever held or hovered it is gone.
    if (!activeAndEnabled() && (pressed_ || hovered_)) {
        pressed_ = hovered_ = false;
        apply();
    }
}

}  // namespace engine
