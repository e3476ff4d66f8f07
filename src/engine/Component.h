#pragma once
// engine::Component: a part attached to a node (widgets, controllers). Components are made through
// Node::add<T>() and live as long as their node, or until destroy() takes effect at the end of the frame.
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {

class Node;
class Transform;
struct DrawContext;

class Component : public Object {
  public:
    ~Component() override = default;

    Node& node() const { return *node_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on a node that is active in the hierarchy and not about to be destroyed.
    bool activeAndEnabled() const;
    // Enabled and not about to be destroyed: activeAndEnabled where the node is known to be active.
    bool enabledAndKept() const { return enabled_ && !pendingDestroy_; }

    // Removes the component at the next safe point of the frame.
    void destroy();

    // Keeps a listener registered for as long as this component lives (a screen's clicks, router rows, hooks).
    void own(Subscription s) { owned_ += std::move(s); }
    // Drops every listener this component owns.
    void dropOwned() { owned_.clear(); }
    // How many listeners it owns: what a component that lives long keeps of the things it once listened to.
    std::size_t ownedCount() const { return owned_.size(); }

    // Components that show something add their items to the frame's draw list; a component that clips its
    // node's children pushes a clip in draw() and pops it in drawAfterChildren(). What a component draws changes
    // only through setters that tell SceneChanges (a frame whose count has not moved draws the last list again).
    // Whether it adds any item at all follows from its own state and the opacity it is drawn at alone, not from
    // where it is drawn: a walk takes a subtree that drew nothing and has not changed as drawing nothing again.
    virtual void draw(DrawContext&) const {}
    virtual void drawAfterChildren(DrawContext&) const {}
    // The rectangle that limits what below this node can be seen and hit, when it clips.
    virtual bool clipsChildren() const { return false; }
    // Takes the pointer where it is drawn (a graphic with hit testing on).
    virtual bool blocksPointer() const { return false; }

    // Engine use: the enabled flag or the node's activity may have changed.
    virtual void refreshState() {}

  protected:
    Component() = default;
    // Stores the value and, when it differs from the old one, notes that what this component draws changed.
    template <class T, class U>
    void changeLook(T& field, U&& value) {
        if (!(field == value)) noteLookChange();
        field = std::forward<U>(value);
    }
    // What this component draws itself changed (Node::noteOwnChange; before it has a node, a change of the scene).
    void noteLookChange();

  private:
    friend class Node;
    friend class Engine;
    // It came to its node's drawing or went from it (enabled or disabled, destroyed).
    void noteCameOrWent();
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool pendingDestroy_ = false;
    Subscriptions owned_;
};

}  // namespace engine
