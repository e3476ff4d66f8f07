#pragma once
// The user's action buttons as the seat drives them: a button points at itself by blinking (the Blinking2 it
// carries), shows or hides, and runs one action per tap. A button that is gone is passed over.
#include <functional>
#include <utility>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/widgets/Button.h"
#include "table/decor/Blinking2.h"

namespace SeatButtons {

inline void setBlinking(const engine::Ref<engine::Button>& button, bool blinking) {
    if (!button) return;
    if (auto* blinker = button->node().get<Blinking2>()) blinker->setBlinking(blinking);
}

inline void setShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->node().setActive(shown);
}

// The button's taps run `action` alone.
inline void bindTap(engine::Button& button, std::function<void()> action) {
    button.setOnlyTap(std::move(action));
}

}  // namespace SeatButtons
