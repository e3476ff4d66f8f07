#pragma once
// engine::Subscription: one registered listener (a click, a router's row table, a scene-load listener, a frame
// hook, a key listener). The listener stays registered while its Subscription lives; destroying or resetting the
// Subscription removes it. A Subscription may outlive what it subscribed to: the removal then does nothing.
//
//     own(find<engine::Button>("Close")->onClick([this] { close(); }));   // goes when this component goes
//     engine::Subscription rows = router.add(MY_ROWS);                      // or kept in a field
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    // `cancel` runs at most once, and only while `anchor` (the life of the registry) is alive.
    Subscription(std::weak_ptr<const void> anchor, std::function<void()> cancel)
        : anchor_(std::move(anchor)), cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : anchor_(std::move(o.anchor_)), cancel_(std::move(o.cancel_)) {
        o.cancel_ = nullptr;
    }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            anchor_ = std::move(o.anchor_);
            cancel_ = std::move(o.cancel_);
            o.cancel_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Removes the listener now.
    void reset() {
        auto cancel = std::move(cancel_);
        cancel_ = nullptr;
        if (!cancel) return;
        if (auto alive = anchor_.lock()) cancel();
        anchor_.reset();
    }
    // Still registered with a registry that still exists.
    bool active() const { return cancel_ && !anchor_.expired(); }

  private:
    std::weak_ptr<const void> anchor_;
    std::function<void()> cancel_;
};

// Subscriptions kept together and dropped together (a screen's, a router client's).
class Subscriptions {
  public:
    void add(Subscription s) { list_.push_back(std::move(s)); }
    Subscriptions& operator+=(Subscription s) {
        add(std::move(s));
        return *this;
    }
    void clear() { list_.clear(); }
    std::size_t size() const { return list_.size(); }

  private:
    std::vector<Subscription> list_;
};

}  // namespace engine
