#pragma once
// SDL events into the engine's own: window coordinates become screen units (1280 across the window's width),
// the left mouse button is pointer 0 and each finger a pointer of its own from 1, keys map to engine keys.
#include <SDL2/SDL.h>

#include <map>
#include <optional>

#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {

class EventTranslator {
  public:
    // windowSize: the window's size in the units of its mouse coordinates (points, not pixels).
    std::optional<InputEvent> translate(const SDL_Event& e, Vec2 windowSize);
    static Key keyOf(SDL_Keycode code);

  private:
    int fingerPointer(SDL_FingerID id, bool release);
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
