#pragma once
// Routing of pointer, key and text events. A press goes to the topmost active node under the pointer that has
// a hit target (a graphic that takes the pointer, or an interactive widget) inside every clip above it, and
// from there up the parents to the first component that takes clicks or drags. A turned node is under the
// pointer on its own turned rectangle, as it is drawn, not on the box around it: in a fan of cards a press
// takes the card whose visible part it falls on.
//
// On release the click comes before the end of a drag: a widget released over itself gets click() and then
// endDrag(). A drag taken by a component of another node than the pressed one (a list scrolled from one of its
// rows) cancels the click. The mouse (pointer 0) also tells the clickable widget under it that it is hovered.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {

class Engine;
class Node;
class Component;

struct PointerData {
    Vec2 position;  // screen units
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event of this pointer
    int pointerId = 0;
};

// Mixed into components that react to the pointer.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool handlesClick() const { return false; }
    virtual bool handlesDrag() const { return false; }
    virtual void pointerDown(const PointerData&) {}
    virtual void pointerUp(const PointerData&) {}
    // The mouse came over the widget (or something on it), and left it again.
    virtual void pointerEnter(const PointerData&) {}
    virtual void pointerExit(const PointerData&) {}
    virtual void click(const PointerData&) {}
    virtual void beginDrag(const PointerData&) {}
    virtual void drag(const PointerData&) {}
    virtual void endDrag(const PointerData&) {}
};

// Mixed into components that take keyboard focus (text fields).
class FocusHandler {
  public:
    virtual ~FocusHandler() = default;
    virtual void focusGained() {}
    virtual void focusLost() {}
    virtual void keyDown(Key) {}
    virtual void textInput(const std::string&) {}
    // Whether a press on it takes the focus now (a field that does not take input does not).
    virtual bool takesFocus() const { return true; }
};

class InputRouter {
  public:
    // Pointer travel, in screen units, before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 8;

    explicit InputRouter(Engine& engine) : engine_(engine) {}
    void dispatch(const InputEvent& e);

    // The topmost node with a hit target at a screen point, or none.
    Node* hitTest(Vec2 screenPoint) const;

    void setFocus(Component* c);
    Component* focus() const { return focus_.get(); }

    // Keys that went down in the current frame (for back-button handling in update()).
    bool keyPressed(Key k) const;
    Subscription addKeyListener(std::function<void(const KeyEvent&)> listener);
    void beginFrame();

  private:
    struct Press {
        Ref<Component> press, drag;
        PointerData data;
        bool dragging = false;
        bool clickable = true;
    };
    void pointer(const PointerEvent& e);
    void key(const KeyEvent& e);
    Component* handlerFrom(Node* n, bool forDrag) const;
    void hover(Vec2 position);

    Engine& engine_;
    std::map<int, Press> presses_;
    Ref<Component> focus_;
    Ref<Component> hovered_;
    std::set<Key> pressedThisFrame_;
    std::vector<std::pair<int, std::function<void(const KeyEvent&)>>> keyListeners_;
    int nextListener_ = 1;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // what key-listener subscriptions check
    std::uint64_t keysFrame_ = 0;
};

}  // namespace engine
