/*
 * Turns one SDL event at a time into at most one engine event, or nothing when the engine has no
 * use for it. Mouse and finger positions both pass through toUnits, so they end in the same screen
 * units. The only state kept between calls is which finger holds which pointer number, so finger
 * events must be translated in the order they arrive.
 */
#include "engine/backend/sdl/EventTranslator.h"

#include "engine/Engine.h"

namespace engine {

namespace {

// One factor, taken from the width, scales both axes and so keeps the proportions. In a window 640
// wide the factor is 2, and the point (100, 50) becomes (200, 100). A window without width leaves
// the numbers as they are.
Vec2 toUnits(float x, float y, Vec2 window) {
    float k = window.x > 0 ? Engine::LAYOUT_WIDTH / window.x : 1;
    return {x * k, y * k};
}

}  // namespace

Key EventTranslator::keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return Key::Unknown;
    }
}

// A finger keeps its number from its first event until its release, and a freed number is given
// out again: with 1 and 3 held, a new finger gets 2. The entry is erased only after the number is
// read, so the Up event still carries the number of its Down.
int EventTranslator::fingerPointer(SDL_FingerID id, bool release) {
    auto it = fingers_.find(id);
    int pointer = 0;
    if (it != fingers_.end()) {
        pointer = it->second;
    } else {
        // The smallest pointer number from 1 that no finger holds.
        pointer = 1;
        // The map is ordered by finger, not by number, so one pass can step onto a number it has
        // already gone by. The scan repeats until a whole pass finds no clash.
        for (bool taken = true; taken;) {
            taken = false;
            for (auto& [f, p] : fingers_)
                if (p == pointer) taken = true, ++pointer;
        }
        fingers_[id] = pointer;
    }
    if (release) fingers_.erase(id);
    return pointer;
}

std::optional<InputEvent> EventTranslator::translate(const SDL_Event& e, Vec2 window) {
    switch (e.type) {
        case SDL_QUIT:
            return QuitEvent{};
        case SDL_APP_WILLENTERBACKGROUND:
            return PauseEvent{true};
        case SDL_APP_DIDENTERFOREGROUND:
            return PauseEvent{false};
        case SDL_WINDOWEVENT:
            // Minimizing and restoring a desktop window give the same pause events as a mobile app
            // leaving and returning.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) return PauseEvent{true};
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) return PauseEvent{false};
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; the mouse copies of them are left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                                toUnits(static_cast<float>(e.button.x), static_cast<float>(e.button.y), window), 0};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerEvent{PointerEvent::Type::Move,
                                toUnits(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window), 0};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
            int pointer = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            // The fraction is first made a window coordinate: 0.5 across a window 640 wide is 320,
            // which toUnits turns into 640.
            return PointerEvent{type, toUnits(e.tfinger.x * window.x, e.tfinger.y * window.y, window), pointer};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = keyOf(e.key.keysym.sym);
            if (key == Key::Unknown) return std::nullopt;
            // Key repeats are not filtered, so a key held down can give several presses before its
            // release.
            return KeyEvent{key, e.type == SDL_KEYDOWN};
        }
        case SDL_TEXTINPUT:
            return TextEvent{e.text.text};
        default:
            return std::nullopt;
    }
}

}  // namespace engine
