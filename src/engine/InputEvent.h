#pragma once
// Input as the engine's own events. Positions are in screen units (1280 wide, y downwards from the top-left
// corner); a backend converts its window coordinates before handing the events over.
#include <string>
#include <variant>

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;
    int pointerId = 0;
};

enum class Key { Unknown, Enter, Escape, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, Back };

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
};

// Text typed by the user, as UTF-8 (one or more characters).
struct TextEvent {
    std::string text;
};

// The window asks to close; the application quits at the end of the frame.
struct QuitEvent {};

// The application goes to the background (paused) or comes back.
struct PauseEvent {
    bool paused = true;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, QuitEvent, PauseEvent>;

}  // namespace engine
