#pragma once
// ui::ModalStack: the one layer above every scene where dialogs, the waiting overlay, toasts and the notice bar
// open. Each open layer sits above the ones opened before it, by kind first (a dialog over a toast over the
// waiting overlay over the notice bar) and by order within a kind. While a layer that blocks input is shown,
// nothing below it takes the pointer (a click there goes nowhere), and Escape (or Back) closes the topmost such
// layer when its kind closes on Escape: the top dialog, never the one under it, never the waiting overlay.
//
//     ui::Modal wait = ui::ModalStack::current().push(ui::ModalKind::WAITING_OVERLAY, buildSpinner);
//     ...
//     wait.close();
//
//     ui::Modal dialog = ui::ModalStack::current().push(ui::ModalKind::DIALOG, "prefabs/PFDialog");
//     own(dialog.closer());             // closes with the screen that opened it
//     own(dialog.onClosed([this] { dialogGone(); }));
//
// A layer closes by its handle, by pop() (the top one), when its node is destroyed from elsewhere, and when a
// scene loads unless it was opened to stay. A layer whose node is inactive is hidden: it neither blocks nor
// takes Escape. Keys other than Escape still reach the scene's listeners; a screen that reacts to Escape itself
// leaves it alone while blocking() holds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Listeners.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace ui {

class ModalStack;

// What a layer is: where it sits among the others (a higher order above a lower), whether it takes the pointer
// from everything below it, and whether Escape closes it. Later issues may add kinds of their own.
struct ModalKind {
    const char* name;
    int order;
    bool blocksInput;
    bool closesOnEscape;

    static const ModalKind NOTICE_BAR;
    static const ModalKind WAITING_OVERLAY;
    static const ModalKind TOAST;
    static const ModalKind DIALOG;
};
inline constexpr ModalKind ModalKind::NOTICE_BAR{"notice bar", 100, false, false};
inline constexpr ModalKind ModalKind::WAITING_OVERLAY{"waiting overlay", 200, true, false};
inline constexpr ModalKind ModalKind::TOAST{"toast", 300, false, false};
inline constexpr ModalKind ModalKind::DIALOG{"dialog", 400, true, true};

struct ModalOptions {
    // Stays open when a scene loads (the waiting overlay across a scene change); otherwise it closes then.
    bool keepAcrossScenes = false;
    // Called on Escape instead of closing (a dialog whose Escape means its cancel button).
    std::function<void()> onEscape;
};

struct ModalLayer;

// A handle to an open layer. Copies share it; once the layer is closed every handle reads closed.
class Modal {
  public:
    Modal() = default;
    bool isOpen() const;
    void close() const;
    // The layer's root: a full-screen node holding what the layer shows. None once closed.
    engine::Node* node() const;
    const ModalKind* kind() const;
    // Closes the layer when the Subscription is reset or destroyed: own(modal.closer()).
    engine::Subscription closer() const;
    // Called once, when the layer closes in any way while the stack lives (not when the stack itself goes).
    engine::Subscription onClosed(std::function<void()> f) const;

  private:
    friend class ModalStack;
    explicit Modal(std::weak_ptr<ModalLayer> layer) : layer_(std::move(layer)) {}
    std::weak_ptr<ModalLayer> layer_;
};

class ModalStack : public engine::Behaviour {
  public:
    using Builder = std::function<void(engine::Node& layer)>;

    // The stack of the current engine: a persistent top-level node drawn over the scene, made on first use.
    static ModalStack& current();

    // Opens a layer whose root the builder fills.
    Modal push(const ModalKind& kind, const Builder& build, ModalOptions options = {});
    // Opens a layer showing a node, which moves into it (keeping its layout values).
    Modal push(const ModalKind& kind, engine::Node& content, ModalOptions options = {});
    // Opens a layer showing a template; a closed handle (and a logged error) for an unknown path.
    Modal push(const ModalKind& kind, const std::string& templatePath, ModalOptions options = {});

    // Puts an open layer above the others of its kind, as if it had just opened.
    void raise(const Modal& modal);
    // Closes the topmost shown layer; false when none is open.
    bool pop();
    void closeAll();
    // The topmost shown layer, or a closed handle.
    Modal top() const;
    // Open layers, bottom to top.
    std::vector<Modal> layers() const;
    std::size_t size() const;
    // A shown layer takes the pointer from what lies below it.
    bool blocking() const;

    void awake() override;
    void lateUpdate() override;
    // It arranges after what frames change (a layer opened or gone changes the picture, and the frame after it
    // comes at once).
    engine::Due nextDue() const override { return engine::Due::never(); }
    void onDestroy() override;

  private:
    friend class Modal;
    friend struct ModalLayer;
    Modal open(const ModalKind& kind, engine::Node& root, ModalOptions options);
    void insert(const std::shared_ptr<ModalLayer>& layer);
    engine::Node& makeRoot(const ModalKind& kind);
    void close(std::shared_ptr<ModalLayer> layer);  // a copy: the list it is taken from changes
    void escape();
    void sceneLoaded();
    // Drops layers whose node went, then orders the nodes: layers by kind and age, the blocker under the topmost
    // shown layer that blocks input, the stack over every other top-level node.
    void arrange();

    std::vector<std::shared_ptr<ModalLayer>> layers_;
    engine::Ref<engine::Node> blocker_;
    std::uint64_t opened_ = 0;
};

// An open layer (Modal reads it).
struct ModalLayer {
    ModalKind kind;
    std::uint64_t sequence = 0;
    engine::Ref<engine::Node> node;
    ModalOptions options;
    engine::Ref<ModalStack> stack;
    engine::Listeners<> closed;
    std::shared_ptr<int> life = std::make_shared<int>(0);  // what the closer and onClosed subscriptions check
};

}  // namespace ui
