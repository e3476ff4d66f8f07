#pragma once
// engine::Node: an object of the scene. A name, an optional tag, an active flag, a parent and ordered children
// (sibling order is drawing order: later siblings draw on top), a transform and components.
//
// Nodes are made by Node::create (a new top-level node of the current scene), by child()/addChild() below a
// node, or by Templates::instantiate. destroy() takes effect at the next safe point of the frame (at once when
// called outside a frame); until then the node is skipped by updates, finds and input.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneChanges.h"
#include "engine/Transform.h"

namespace engine {

class Behaviour;

class Node : public Object {
  public:
    ~Node() override;

    // A new top-level node in the current engine's scene.
    static Node& create(std::string name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !pendingDestroy_; }
    void setActive(bool active);

    // Opacity multiplied into everything drawn at and below this node (fades).
    float alpha() const { return alpha_; }
    void setAlpha(float a) {
        if (alpha_ != a) noteChange();
        alpha_ = a;
    }

    // A slow ambient decoration (a turning glow, say), this node and all below it: the frame pacer shows its new
    // look at a lower rate than the frames' (Engine::setAmbientStep). What it does in game time stays the same.
    bool ambient() const { return ambient_; }
    void setAmbient(bool on) {
        if (ambient_ != on) noteChange();
        ambient_ = on;
    }

    // Notes a change to what the scene draws (SceneChanges) at this node: one that all below it sees (its place,
    // size, turn, opacity, activity or components), or with noteOwnChange one that leaves what each child draws as
    // it was (what its own components draw: a colour, a picture, a text; or which children it has, in which order).
    void noteChange();
    void noteOwnChange();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Tree.
    Node* parent() const { return parent_; }
    Node& root();
    // keepWorld: keep the world position, rotation and scale; otherwise keep the local layout values.
    void setParent(Node* parent, bool keepWorld = false);
    Node& addChild(std::string name);    // always a new child, last in order
    Node& child(std::string_view name);  // the direct child of that name, made when missing
    std::size_t childCount() const { return children_.size(); }
    Node& childAt(std::size_t index) const { return *children_.at(index); }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isDescendantOf(const Node& other) const;

    // Finding. A path is child names separated by "/" below this node; inactive nodes are found too.
    Node* findChild(std::string_view path) const;
    // The first active node of that name (or tag) in the whole scene, in drawing order.
    static Node* find(std::string_view name);
    static Node* findWithTag(std::string_view tag);
    static std::vector<Node*> findAllWithTag(std::string_view tag);
    // Every component of type T in the scene; inactive nodes too when asked.
    template <class T>
    static std::vector<T*> findAllComponents(bool includeInactive = false);

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    void remove();
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Removal at the next safe point; the children go with it.
    void destroy();
    // Removal once this much game time has passed (a chip that fades out, a toast); 0 or less is destroy().
    // The wait stops with game time; destroying the node earlier ends it.
    void destroy(double afterSeconds);
    void destroyChildren();
    bool destroyRequested() const { return pendingDestroy_; }

    // A top-level node marked persistent survives scene loads.
    bool persistent() const { return persistent_; }
    void setPersistent(bool p) { persistent_ = p; }

    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

  private:
    friend class Engine;
    friend class DrawWalker;
    // The counts of scene changes at this node's last change of its own and at the last one at or below it, and
    // what walks that keep their lists (DrawWalker::Memory) know of where its items lie: as of the walk `recorded`,
    // `count` items from `begin` and `places` ambient places from `placesBegin`, both from its parent's first
    // (a top-level node's from the list's start), under this opacity and ambient mark from above; `walked` is the
    // last walk that walked its children.
    struct WalkMarks {
        std::uint64_t changed = 0, below = 0;
        std::uint64_t recorded = 0, walked = 0;
        std::size_t begin = 0, count = 0, placesBegin = 0, places = 0;
        float alpha = 1;
        bool ambient = false;
    };
    void stampChange(bool own);
    // The list of siblings this node is in changed: its parent's children, or the scene's top-level nodes.
    void noteSiblingsChange();
    explicit Node(std::string name);
    Component& attach(std::unique_ptr<Component> c);
    void markDestroy();
    void refreshActive(bool parentActive, std::vector<Node*>& changed);
    template <class F>
    void visit(bool includeInactive, F&& f);
    template <class F>
    static void visitScene(bool includeInactive, F&& f);
    static std::vector<std::unique_ptr<Node>>& sceneRoots();

    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    float alpha_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool ambient_ = false;
    mutable WalkMarks walkMarks_;
};

template <class T, class... Args>
T& Node::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "nodes hold components");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    if constexpr (std::is_base_of_v<Behaviour, T>) ref.template noteHooksOf<T>();
    attach(std::move(c));
    return ref;
}

template <class T>
T* Node::get() const {
    for (auto& c : components_) {
        if (c->pendingDestroy_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->pendingDestroy_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void Node::remove() {
    if (T* t = get<T>()) t->destroy();
}

template <class F>
void Node::visit(bool includeInactive, F&& f) {
    if (pendingDestroy_ || (!includeInactive && !activeInHierarchy_)) return;
    f(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(includeInactive, f);
}

template <class F>
void Node::visitScene(bool includeInactive, F&& f) {
    auto& roots = sceneRoots();
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->visit(includeInactive, f);
}

template <class T>
T* Node::getInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<Node*>(this)->visit(includeInactive, [&](Node& n) {
        if (!found) found = n.get<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Node::findAllComponents(bool includeInactive) {
    std::vector<T*> out;
    visitScene(includeInactive, [&](Node& n) {
        for (T* t : n.getAll<T>()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
