/*
 * Takes input events one at a time and calls the components they concern. A pointer position is
 * hit-tested from the roots down, and the node found is searched upwards for a component that
 * handles clicks or drags. What a press found is kept per pointer id, so later moves and the
 * release reach the components chosen then, wherever the pointer has gone. Keys and text go to the
 * focused component; without one, keys go to the listeners.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Canvas.h"

namespace engine {

namespace {
// Walks depth first and lets a later hit overwrite an earlier one: children win over their parent,
// and later siblings over earlier ones.
struct HitWalker {
    Vec2 point;
    Node* best = nullptr;

    void walk(Node& n, const Affine& parentWorld, const Rect* clip) {
        if (!n.activeInHierarchy()) return;
        Affine world = parentWorld * n.transform().localMatrix();
        const Vec2 size = n.transform().size(), pivot = n.transform().pivot();
        bool target = false, clips = false;
        for (auto& c : n.components()) {
            if (!c->activeAndEnabled()) continue;
            // Leaves before `best` is set, so the canvas's node and its whole subtree are passed
            // over, even if an earlier component made the node a target.
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && !canvas->receivesPointer()) return;
            if (c->blocksPointer() || dynamic_cast<PointerHandler*>(c.get())) target = true;
            if (c->clipsChildren()) clips = true;
        }
        // A target is hit on its own rectangle, turned as drawn (a card of a fan, not the box around it); a clip
        // cuts to the box, as the drawing's clip does.
        bool insideClip = !clip || clip->contains(point);
        if (target && insideClip && Transform::coversOnScreen(world, size, pivot, point)) best = &n;
        Rect childClip;
        // The node itself was tested against the clip from above; its own clip holds from its
        // children on, cut to what the outer one leaves.
        if (clips) {
            const Rect rect = Transform::screenRectOf(world, size, pivot);
            childClip = clip ? rect.intersect(*clip) : rect;
            clip = &childClip;
        }
        for (std::size_t i = 0; i < n.childCount(); ++i) walk(n.childAt(i), world, clip);
    }
};
}  // namespace

Node* InputRouter::hitTest(Vec2 p) const {
    HitWalker w{p};
    auto& roots = engine_.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) w.walk(*roots[i], Affine{}, nullptr);
    return w.best;
}

// The nearest node wins, starting with `n` itself, and on it the first enabled component that
// fits. A null `n` gives null.
Component* InputRouter::handlerFrom(Node* n, bool forDrag) const {
    for (; n; n = n->parent()) {
        for (auto& c : n->components()) {
            if (!c->activeAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (forDrag ? h->handlesDrag() : h->handlesClick())) return c.get();
        }
    }
    return nullptr;
}

void InputRouter::dispatch(const InputEvent& e) {
    // Comes first so that a key press is added to this frame's set, not to the last one's. Quit
    // and pause events go no further than this.
    beginFrame();
    DispatchScope scope;
    if (auto* p = std::get_if<PointerEvent>(&e))
        pointer(*p);
    else if (auto* k = std::get_if<KeyEvent>(&e))
        key(*k);
    else if (auto* t = std::get_if<TextEvent>(&e)) {
        if (auto* f = dynamic_cast<FocusHandler*>(focus_.get())) f->textInput(t->text);
    }
}

void InputRouter::beginFrame() {
    if (keysFrame_ != Time::frameCount()) {
        keysFrame_ = Time::frameCount();
        pressedThisFrame_.clear();
    }
}

bool InputRouter::keyPressed(Key k) const {
    // The set is cleared when an event arrives, so it can be out of date: with keys from frame 7
    // and no event yet in frame 8, the frame numbers differ and the answer is false.
    return keysFrame_ == Time::frameCount() && pressedThisFrame_.count(k) != 0;
}

Subscription InputRouter::addKeyListener(std::function<void(const KeyEvent&)> listener) {
    // Ids count up and are not reused, so ending one subscription removes no other listener.
    int id = nextListener_++;
    keyListeners_.emplace_back(id, std::move(listener));
    return Subscription(life_, [this, id] { std::erase_if(keyListeners_, [id](auto& l) { return l.first == id; }); });
}

void InputRouter::setFocus(Component* c) {
    if (c == focus_.get()) return;
    Ref<Component> old = focus_;
    // Changed before the callbacks, so focus() called from focusLost() already gives the new
    // component.
    focus_ = c;
    if (auto* f = dynamic_cast<FocusHandler*>(old.get())) f->focusLost();
    if (auto* f = dynamic_cast<FocusHandler*>(c)) f->focusGained();
    engine_.backend().setTextInput(c != nullptr);
}

void InputRouter::key(const KeyEvent& e) {
    // Recorded before the focus check, so keyPressed() also sees keys that a focused component
    // takes.
    if (e.down) pressedThisFrame_.insert(e.key);
    if (auto* f = dynamic_cast<FocusHandler*>(focus_.get())) {
        if (e.down) f->keyDown(e.key);
        return;
    }
    // Listeners may add or remove listeners while they run, so the loop goes over a copy; one
    // removed meanwhile still gets this event.
    auto copy = keyListeners_;
    for (auto& [_, l] : copy) l(e);
}

void InputRouter::hover(Vec2 position) {
    Component* under = handlerFrom(hitTest(position), false);
    if (under == hovered_.get()) return;
    PointerData data{position, position, {}, 0};
    Ref<Component> left = hovered_;
    hovered_ = under;
    if (auto* h = dynamic_cast<PointerHandler*>(left.get())) h->pointerExit(data);
    if (auto* h = dynamic_cast<PointerHandler*>(under)) h->pointerEnter(data);
}

void InputRouter::pointer(const PointerEvent& e) {
    auto asHandler = [](const Ref<Component>& r) { return dynamic_cast<PointerHandler*>(r.get()); };
    // Done for presses and releases too, so hover is right even without a move before them.
    if (e.pointerId == 0) hover(e.position);
    switch (e.type) {
        case PointerEvent::Type::Down: {
            Node* hit = hitTest(e.position);
            Press p;
            p.press = handlerFrom(hit, false);
            p.drag = handlerFrom(hit, true);
            p.data = {e.position, e.position, {}, e.pointerId};
            // A press on a field moves the focus to it at once, straight from the field before: text input stays
            // on, so a key typed right after the click keeps its text. A press elsewhere ends the edit.
            auto* field = dynamic_cast<FocusHandler*>(p.press.get());
            if (field && field->takesFocus())
                setFocus(p.press.get());
            else if (focus_ && focus_.get() != p.press.get())
                setFocus(nullptr);
            // Stored before pointerDown() runs; a second press with the same id replaces the
            // first.
            presses_[e.pointerId] = p;
            if (auto* h = asHandler(p.press)) h->pointerDown(p.data);
            break;
        }
        case PointerEvent::Type::Move: {
            auto it = presses_.find(e.pointerId);
            if (it == presses_.end()) break;
            Press& p = it->second;
            // The step is taken before the position is overwritten. The threshold measures from
            // the press point: pressed at x 100, a move to 105 is no drag, and one to 109 starts
            // it with a delta of 4.
            p.data.delta = e.position - p.data.position;
            p.data.position = e.position;
            if (!p.dragging && p.drag && (e.position - p.data.pressPosition).length() >= DRAG_THRESHOLD) {
                p.dragging = true;
                // A drag taken on the pressed widget's own node (a card that is both tapped and dragged) keeps the
                // tap; one taken higher up (a list scrolled from a row) cancels it.
                if (!p.press || &p.drag->node() != &p.press->node()) p.clickable = false;
                if (auto* h = asHandler(p.drag)) h->beginDrag(p.data);
            }
            // The move that starts a drag gets beginDrag() and then drag() with the same data.
            if (p.dragging)
                if (auto* h = asHandler(p.drag)) h->drag(p.data);
            break;
        }
        case PointerEvent::Type::Up: {
            auto it = presses_.find(e.pointerId);
            if (it == presses_.end()) break;
            Press p = it->second;
            // Removed before the handlers run, so they find this press already over.
            presses_.erase(it);
            p.data.delta = e.position - p.data.position;
            p.data.position = e.position;
            if (auto* h = asHandler(p.press)) {
                h->pointerUp(p.data);
                // Tested anew after pointerUp(), so whatever that call changed in the tree counts
                // for the click.
                if (p.clickable && handlerFrom(hitTest(e.position), false) == p.press.get()) h->click(p.data);
            }
            if (p.dragging)
                if (auto* h = asHandler(p.drag)) h->endDrag(p.data);
            break;
        }
    }
}

}  // namespace engine
