/*
 * Keeps the open layers in one list, ordered by kind and then age, and mirrors that order in the
 * children of one persistent node. Each push() prepares a full-screen root, open() records it as a
 * layer, and insert() finds its place. arrange() runs after changes and in each lateUpdate(): it
 * drops layers whose node was destroyed elsewhere and keeps the single blocker right under the
 * topmost shown layer that blocks input. Modal handles hold only a weak link to their layer, so
 * they do nothing once it has gone.
 */
#include "ui/ModalStack.h"

#include <algorithm>

#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Image.h"

namespace ui {

namespace {
void fillScreen(engine::Node& n) {
    n.transform().setAnchors({0, 0}, {1, 1});
    n.transform().setSizeDelta({0, 0});
    n.transform().setAnchoredPosition({0, 0});
}

// A hidden layer stays in the list, but it does not block input, take Escape or count as the top.
bool shown(const ModalLayer& l) {
    engine::Node* n = l.node.get();
    return n && n->activeSelf() && !n->destroyRequested();
}
}  // namespace

// --- handle ------------------------------------------------------------------------------------------------

bool Modal::isOpen() const {
    auto l = layer_.lock();
    return l && l->node && !l->node->destroyRequested();
}

void Modal::close() const {
    auto l = layer_.lock();
    if (!l) return;
    if (ModalStack* s = l->stack.get()) s->close(l);
}

engine::Node* Modal::node() const {
    auto l = layer_.lock();
    return l ? l->node.get() : nullptr;
}

const ModalKind* Modal::kind() const {
    auto l = layer_.lock();
    return l ? &l->kind : nullptr;
}

engine::Subscription Modal::closer() const {
    auto l = layer_.lock();
    if (!l) return {};
    // Captures the weak link, so keeping a closer does not keep its layer alive.
    return engine::Subscription(l->life, [weak = layer_] { Modal(weak).close(); });
}

engine::Subscription Modal::onClosed(std::function<void()> f) const {
    auto l = layer_.lock();
    if (!l) return {};
    return l->closed.add(std::move(f));
}

// --- stack -------------------------------------------------------------------------------------------------

ModalStack& ModalStack::current() {
    static engine::Ref<ModalStack> instance;
    // The stack is made on first use, and made anew once the old node is gone or about to go, so
    // callers should ask again and not keep the reference.
    if (ModalStack* s = instance.get(); s && !s->node().destroyRequested()) return *s;
    engine::Node& root = engine::Node::create("ModalStack");
    fillScreen(root);
    // The node outlives scene changes; sceneLoaded() decides which layers do.
    root.setPersistent(true);
    ModalStack& s = root.add<ModalStack>();
    instance = s;
    return s;
}

void ModalStack::awake() {
    engine::Node& b = node().child("Blocker");
    fillScreen(b);
    // Clear, so it draws nothing; a hit target all the same, and without a handler: a click on it goes nowhere.
    b.add<engine::Image>().setColour(engine::Colour::clear());
    // Off until arrange() finds a shown layer that blocks input.
    b.setActive(false);
    blocker_ = b;
    own(engine::Engine::current().input().addKeyListener([this](const engine::KeyEvent& k) {
        if (k.down && (k.key == engine::Key::Escape || k.key == engine::Key::Back)) escape();
    }));
    own(engine::Scenes::addLoadListener([this](const std::string&) { sceneLoaded(); }));
}

engine::Node& ModalStack::makeRoot(const ModalKind& kind) {
    engine::Node& root = node().addChild(kind.name);
    fillScreen(root);
    return root;
}

Modal ModalStack::push(const ModalKind& kind, const Builder& build, ModalOptions options) {
    engine::Node& root = makeRoot(kind);
    if (build) {
        try {
            build(root);
        } catch (const std::exception& e) {
            // The layer still opens with whatever was built before the exception, and the caller
            // gets a handle to close it.
            Debug::LogException(e, &root);
        }
    }
    return open(kind, root, std::move(options));
}

Modal ModalStack::push(const ModalKind& kind, engine::Node& content, ModalOptions options) {
    engine::Node& root = makeRoot(kind);
    // The content now hangs under the layer's root, the node that close() destroys.
    content.setParent(&root);
    return open(kind, root, std::move(options));
}

Modal ModalStack::push(const ModalKind& kind, const std::string& templatePath, ModalOptions options) {
    engine::Node& root = makeRoot(kind);
    if (!engine::Templates::instantiate(templatePath, &root)) {
        Debug::LogError("no template \"" + templatePath + "\" to open as a " + kind.name);
        // The root is already a child of the stack and would stay behind empty. The caller gets an
        // empty handle, whose isOpen() is false.
        root.destroy();
        return {};
    }
    return open(kind, root, std::move(options));
}

Modal ModalStack::open(const ModalKind& kind, engine::Node& root, ModalOptions options) {
    auto layer = std::make_shared<ModalLayer>();
    layer->kind = kind;
    // A number that only grows, so it gives the layer's age within its kind.
    layer->sequence = ++opened_;
    layer->node = root;
    layer->options = std::move(options);
    layer->stack = *this;
    insert(layer);
    return Modal(layer);
}

void ModalStack::insert(const std::shared_ptr<ModalLayer>& layer) {
    // Later layers of a kind go above the earlier ones: the list stays ordered by kind, then by age.
    auto at = std::upper_bound(layers_.begin(), layers_.end(), layer, [](auto& a, auto& b) {
        // With orders 10, 10, 20 in the list, a new layer of order 10 goes to position 2: above
        // its own kind, below the 20.
        return a->kind.order != b->kind.order ? a->kind.order < b->kind.order : a->sequence < b->sequence;
    });
    layers_.insert(at, layer);
    arrange();
}

// The pointer is taken by value because callers such as pop() pass an entry of layers_ itself,
// which the erase below removes.
void ModalStack::close(std::shared_ptr<ModalLayer> layer) {
    auto it = std::find(layers_.begin(), layers_.end(), layer);
    if (it == layers_.end()) return;
    layers_.erase(it);
    layer->life.reset();  // its closer no longer closes anything
    if (engine::Node* n = layer->node.get(); n && !n->destroyRequested()) n->destroy();
    arrange();
    // Listeners are told last, with the layer out of the list and the rest arranged, so they may
    // open or close other layers. Closing this one again finds nothing and returns.
    layer->closed();
    layer->closed.clear();
}

void ModalStack::raise(const Modal& modal) {
    auto layer = modal.layer_.lock();
    auto it = std::find(layers_.begin(), layers_.end(), layer);
    if (it == layers_.end()) return;
    layers_.erase(it);
    // A new number makes it the youngest of its kind; it still stays below kinds of a higher
    // order.
    layer->sequence = ++opened_;
    insert(layer);
}

bool ModalStack::pop() {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (!shown(**it)) continue;
        // This erases from layers_ and ends the iterator's validity, so the loop must not go on.
        close(*it);
        return true;
    }
    return false;
}

// Reads the list afresh on each turn, since a listener may change it during a close.
void ModalStack::closeAll() {
    while (!layers_.empty()) close(layers_.back());
}

Modal ModalStack::top() const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (shown(**it)) return Modal(*it);
    return {};
}

std::vector<Modal> ModalStack::layers() const {
    std::vector<Modal> out;
    for (auto& l : layers_)
        if (l->node && !l->node->destroyRequested()) out.push_back(Modal(l));
    return out;
}

std::size_t ModalStack::size() const {
    return layers().size();
}

bool ModalStack::blocking() const {
    return std::any_of(layers_.begin(), layers_.end(), [](auto& l) { return l->kind.blocksInput && shown(*l); });
}

void ModalStack::escape() {
    // Escape belongs to the topmost layer that takes input; toasts and the notice bar let it through.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        // A copy, since the handler or close() may take the layer out of layers_ while it is still
        // used here.
        auto layer = *it;
        if (!shown(*layer) || !layer->kind.blocksInput) continue;
        // Such a layer swallows the key, so nothing below it closes either.
        if (!layer->kind.closesOnEscape) return;
        // The handler replaces the closing: the layer stays open unless the handler closes it.
        if (layer->options.onEscape) {
            try {
                layer->options.onEscape();
            } catch (const std::exception& e) {
                Debug::LogException(e, layer->node.get());
            }
        } else {
            close(layer);
        }
        return;
    }
}

void ModalStack::sceneLoaded() {
    // Gathered first because close() changes layers_; then closed from the top down.
    std::vector<std::shared_ptr<ModalLayer>> leaving;
    for (auto& l : layers_)
        if (!l->options.keepAcrossScenes) leaving.push_back(l);
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) close(*it);
    arrange();
}

void ModalStack::lateUpdate() {
    arrange();
}

void ModalStack::onDestroy() {
    // The stack goes with the engine (or its node): its layers go with it, without word to their listeners,
    // which may belong to what is being torn down as well.
    for (auto& l : layers_) {
        l->life.reset();
        l->closed.clear();
    }
    layers_.clear();
}

void ModalStack::arrange() {
    // A layer destroyed from elsewhere (a dialog that destroys itself) is closed.
    std::vector<std::shared_ptr<ModalLayer>> gone;
    // Gathered before any listener is told, since listeners may change layers_ as well.
    for (auto& l : layers_)
        if (!l->node || l->node->destroyRequested()) gone.push_back(l);
    for (auto& l : gone) {
        std::erase(layers_, l);
        l->life.reset();
        l->closed();
        l->closed.clear();
    }

    std::size_t blockAt = layers_.size();  // the topmost shown layer that blocks input
    for (std::size_t i = layers_.size(); i-- > 0;)
        if (layers_[i]->kind.blocksInput && shown(*layers_[i])) {
            blockAt = i;
            break;
        }
    // Runs every frame: a node already in its place is not looked for among its siblings.
    engine::Node& self = node();
    auto place = [&self](engine::Node& n, std::size_t index) {
        if (index >= self.childCount() || &self.childAt(index) != &n) n.setSiblingIndex(index);
    };
    std::size_t index = 0;
    // For a dialog A, a blocking dialog B and a toast C, the children become A, blocker, B, C: a
    // click that misses B stops at the blocker and does not reach A.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (i == blockAt && blocker_) place(*blocker_, index++);
        place(*layers_[i]->node, index++);
    }
    if (engine::Node* b = blocker_.get()) {
        bool on = blockAt < layers_.size();
        if (b->activeSelf() != on) b->setActive(on);
        // An idle blocker goes behind the last layer's index, so the layers keep the indices from
        // 0 and the next frame finds them in place.
        if (!on) place(*b, index);
    }
    // Over the scene, whatever was made after it.
    if (self.parent() == nullptr) {
        auto& roots = engine::Engine::current().roots();
        if (roots.empty() || roots.back().get() != &self) self.setAsLastSibling();
    }
}

}  // namespace ui
