/*
 * Queues input events on the headless backend and runs frames of the current engine so that they
 * are handled. The hit result is worked out before the events are queued, since handling them may
 * move or remove the node. A miss is only reported: the events are sent all the same.
 */
#include "engine/testing/TestInput.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine::testing {

namespace {
HeadlessBackend& backend() {
    HeadlessBackend* h = Engine::current().headless();
    if (!h) throw std::logic_error("test input needs the headless backend");
    return *h;
}

// With a null node, hitting anything is enough.
bool hits(Vec2 p, const Node* node) {
    Node* hit = Engine::current().input().hitTest(p);
    // A label lets the pointer through to the widget it sits on: that counts as hitting the label.
    return hit && (!node || hit->isDescendantOf(*node) || node->isDescendantOf(*hit));
}

Vec2 centre(const Node& node) {
    return node.transform().screenRect().centre();
}

void pointer(PointerEvent::Type type, Vec2 p) {
    backend().push(PointerEvent{type, p, 0});
}
}  // namespace

bool clickAt(Vec2 p) {
    bool hit = hits(p, nullptr);
    pointer(PointerEvent::Type::Down, p);
    pointer(PointerEvent::Type::Up, p);
    Engine::current().frames(1);
    return hit;
}

bool click(Node& node) {
    Vec2 p = centre(node);
    bool hit = hits(p, &node);
    // The result of clickAt is dropped because it tells only that something was hit, not that it
    // was this node.
    clickAt(p);
    return hit;
}

bool drag(Node& node, const std::vector<Vec2>& path) {
    Vec2 start = centre(node);
    bool hit = hits(start, &node);
    // The press gets a frame of its own, so it is handled before the first move. A path of n
    // points takes n + 2 frames, and an empty one releases at the start.
    pointer(PointerEvent::Type::Down, start);
    Engine::current().frames(1);
    Vec2 last = start;
    for (Vec2 p : path) {
        pointer(PointerEvent::Type::Move, p);
        Engine::current().frames(1);
        last = p;
    }
    pointer(PointerEvent::Type::Up, last);
    Engine::current().frames(1);
    return hit;
}

bool dragBy(Node& node, const std::vector<Vec2>& offsets) {
    Vec2 start = centre(node);
    std::vector<Vec2> path;
    // Offsets count from the centre, not from the previous point: from (100, 50), the offsets (10,
    // 0) and (20, 0) visit (110, 50) and (120, 50).
    for (Vec2 o : offsets) path.push_back(start + o);
    return drag(node, path);
}

void typeText(Node& field, const std::string& text, bool submit) {
    // The click runs a full frame, so the field has handled it before the text arrives. Text and
    // Enter then share the next frame, queued in that order.
    click(field);
    backend().push(TextEvent{text});
    if (submit) backend().push(KeyEvent{Key::Enter, true});
    Engine::current().frames(1);
}

void pressKey(Key key) {
    send(KeyEvent{key, true});
}

void send(const InputEvent& event) {
    backend().push(event);
    Engine::current().frames(1);
}

}  // namespace engine::testing
