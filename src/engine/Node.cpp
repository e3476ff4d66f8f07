/*
 * Builds and edits the scene tree, in which each node owns its children and components and the
 * engine's root list owns the top-level nodes. setParent() shows the full order of an edit: move
 * ownership, stamp the change, recompute activity, then run lifecycle callbacks. Activity is
 * cached in activeInHierarchy_, which refreshActive() keeps equal to the node's own flag combined
 * with its parent's. Destruction marks the whole subtree first and then queues its top node with
 * the engine, whose removal takes the rest along.
 */
#include "engine/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Behaviour.h"
#include "engine/DispatchScope.h"
#include "engine/Engine.h"

namespace engine {

namespace {
// Lifecycle calls for nodes whose activity changed, made after the flags are all set so that a callback
// sees a consistent tree and may itself change it.
void notifyActivity(const std::vector<Node*>& changed) {
    DispatchScope scope;  // the callbacks may destroy what is being notified
    // Refs instead of pointers: a callback may destroy a component later in the list, and its Ref
    // then reads absent. Everything turned off is handled before anything is turned on.
    std::vector<Ref<Component>> turnedOn, turnedOff;
    for (Node* n : changed)
        for (auto& c : n->components()) (n->activeInHierarchy() ? turnedOn : turnedOff).push_back(*c);
    for (auto& r : turnedOff) {
        if (Component* c = r.get()) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->stopAllRoutines();
            c->refreshState();  // onDisable, a text field's end of edit
        }
    }
    for (auto& r : turnedOn)
        if (Component* c = r.get()) c->refreshState();  // awake, onEnable, queued start
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)), transform_(*this) {}

// Stamps this node and its ancestors with a new change count, so a walk can skip a subtree whose
// `below` is old. With `own` set, `changed` keeps its old value, which tells that the children's
// drawing is unaffected.
void Node::stampChange(bool own) {
    const std::uint64_t now = SceneChanges::notePlaced();
    if (!own) walkMarks_.changed = now;
    for (Node* n = this; n; n = n->parent_) n->walkMarks_.below = now;
}

void Node::noteChange() {
    stampChange(false);
}

void Node::noteOwnChange() {
    stampChange(true);
}

void Node::noteSiblingsChange() {
    if (parent_) {
        parent_->noteOwnChange();
    } else {
        // A top-level node has no parent to stamp, so the change is noted for the scene as a
        // whole.
        SceneChanges::note();
    }
}

Node::~Node() {
    // Children go first so that handles to them read absent before the parent does.
    children_.clear();
    components_.clear();
}

std::vector<std::unique_ptr<Node>>& Node::sceneRoots() {
    return Engine::current().roots();
}

Node& Node::create(std::string name) {
    auto& roots = sceneRoots();
    roots.push_back(std::unique_ptr<Node>(new Node(std::move(name))));
    SceneChanges::note();
    return *roots.back();
}

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

Node& Node::addChild(std::string name) {
    auto child = std::unique_ptr<Node>(new Node(std::move(name)));
    child->parent_ = this;
    // Copied without a notification, since a new node has no components to tell.
    child->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    noteOwnChange();
    return *children_.back();
}

Node& Node::child(std::string_view name) {
    // A child awaiting destruction doesn't count, so asking for its name again makes a fresh node.
    for (auto& c : children_)
        if (c->name_ == name && !c->pendingDestroy_) return *c;
    return addChild(std::string(name));
}

bool Node::isDescendantOf(const Node& other) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    // isDescendantOf() counts the node itself, so this also rejects making a node its own parent.
    // It throws before anything has changed.
    if (parent && parent->isDescendantOf(*this)) throw std::logic_error("a node cannot become its own descendant");
    // World values depend on the parent chain, so they are read before the node moves.
    Vec3 worldPos = transform_.worldPosition();
    Quat worldRot = transform_.worldRotation();
    Vec3 worldScale = transform_.lossyScale();

    auto& from = parent_ ? parent_->children_ : sceneRoots();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is held here between the two lists; erasing the slot while it still owned the node
    // would delete it.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    // Called on both sides of the parent_ assignment: here it stamps the old siblings' list, below
    // the new one.
    noteSiblingsChange();
    parent_ = parent;
    (parent ? parent->children_ : sceneRoots()).push_back(std::move(self));
    noteSiblingsChange();
    noteChange();

    if (keepWorld) {
        transform_.setWorldPosition(worldPos);
        transform_.setWorldRotation(worldRot);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        // Local scale is world scale over the parent's: 6 under a parent of 3 gives 2. A parent
        // scale of 0 can't be divided out, so the world value is kept as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    std::vector<Node*> changed;
    refreshActive(parent ? parent->activeInHierarchy_ : true, changed);
    notifyActivity(changed);
}

std::size_t Node::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : const_cast<Node*>(this)->sceneRoots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Node::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : sceneRoots();
    std::size_t from = siblingIndex();
    // Clamped to the last place, counted with the node still in the list. In A, B, C, moving A to
    // 2 leaves B, C after the erase, and inserting at 2 gives B, C, A, so the index needs no
    // correction.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    noteSiblingsChange();
}

void Node::setAsLastSibling() {
    // The largest size_t, which setSiblingIndex() clamps to the last index.
    setSiblingIndex(static_cast<std::size_t>(-1));
}
void Node::setAsFirstSibling() {
    setSiblingIndex(0);
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    noteChange();  // layouts read it even where the node stays hidden under an inactive parent
    std::vector<Node*> changed;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true, changed);
    notifyActivity(changed);
}

// Updates the cached flags from this node downwards and collects the nodes whose flag flipped,
// parents before children. No callback runs here, so the child lists can't change during the
// recursion. A child switched off by its own flag stays off and isn't collected when its parent
// turns on.
void Node::refreshActive(bool parentActive, std::vector<Node*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& c : children_) c->refreshActive(activeInHierarchy_, changed);
}

// Descends one level per path part: "a/b" looks for "a" among the children, then "b" among that
// node's children. A missing part ends the loop with null, and an empty path returns this node.
Node* Node::findChild(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : n->children_) {
            if (!c->pendingDestroy_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

Node* Node::find(std::string_view name) {
    if (!Engine::currentOrNull()) return nullptr;
    Node* found = nullptr;
    visitScene(false, [&](Node& n) {
        // The visit has no early exit, so the test on `found` is what keeps the first match.
        if (!found && n.name_ == name) found = &n;
    });
    return found;
}

Node* Node::findWithTag(std::string_view tag) {
    if (!Engine::currentOrNull()) return nullptr;
    Node* found = nullptr;
    visitScene(false, [&](Node& n) {
        if (!found && n.tag_ == tag) found = &n;
    });
    return found;
}

std::vector<Node*> Node::findAllWithTag(std::string_view tag) {
    std::vector<Node*> out;
    if (!Engine::currentOrNull()) return out;
    visitScene(false, [&](Node& n) {
        if (n.tag_ == tag) out.push_back(&n);
    });
    return out;
}

Component& Node::attach(std::unique_ptr<Component> c) {
    // The owner must be set before the calls below, since awake and onEnable can run inside
    // attach() and may ask for their node.
    c->node_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    noteChange();
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
        Engine::current().registerBehaviour(*b);
        if (activeInHierarchy()) b->refreshState();  // awake now, onEnable, queued start
    }
    return ref;
}

void Node::markDestroy() {
    // Only the first marking stamps a change; children that were already marked are passed through
    // again without a new stamp.
    if (!pendingDestroy_) noteChange();
    pendingDestroy_ = true;
    for (auto& c : children_) c->markDestroy();
}

void Node::destroyChildren() {
    DispatchScope scope;  // outside a frame the children go when the loop is done, not under it
    for (auto& c : children_) c->destroy();
}

void Node::destroy(double afterSeconds) {
    if (afterSeconds <= 0) return destroy();
    // The node isn't marked yet, so it stays active and findable until the time has passed.
    if (!pendingDestroy_) Engine::current().destroyLater(*this, afterSeconds);
}

void Node::destroy() {
    if (pendingDestroy_) return;
    markDestroy();
    // Only the top of the subtree is queued, because its children are owned by it and go when it
    // does.
    Engine::current().queueDestroy(*this);
}

}  // namespace engine
