#pragma once
// Test helpers that drive input through the same path as a user: events go into the headless backend's queue
// and are handled in the frames these helpers run. Positions are node centres in screen units.
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace engine::testing {

// Presses and releases over the node's centre in one frame. True when the topmost hit target there was the
// node, something below it, or the widget it sits on.
bool click(Node& node);
bool clickAt(Vec2 screenPoint);
// Presses at the node's centre, moves through the screen points (one frame each) and releases at the last.
bool drag(Node& node, const std::vector<Vec2>& path);
// Moves the pointer from the node's centre by the offsets, then releases.
bool dragBy(Node& node, const std::vector<Vec2>& offsets);
// Focuses the field with a click, types the text and, with submit, presses Enter (which ends the edit).
void typeText(Node& field, const std::string& text, bool submit = true);
void pressKey(Key key);
// Sends any event through the backend's queue and runs one frame.
void send(const InputEvent& event);

}  // namespace engine::testing
