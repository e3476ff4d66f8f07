#pragma once
// A list of callbacks, called in the order they were added. add() gives the Subscription that keeps the callback
// registered. Calling works on a snapshot, so a listener may add or remove listeners (its own included) while it
// runs; a listener removed during a call is not called after its removal. A listener that fails is logged and
// the next one is still called (engine/Guard.h).
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/DispatchScope.h"
#include "engine/Guard.h"
#include "engine/Subscription.h"

namespace engine {

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    Subscription add(Fn f) {
        auto slot = std::make_shared<Slot>();
        slot->f = std::move(f);
        list_->push_back(slot);
        // The slot is held weakly: once clear() has dropped it, its address may serve a later listener, which
        // this Subscription must not remove.
        return Subscription(list_, [list = list_.get(), weak = std::weak_ptr<Slot>(slot)] {
            auto held = weak.lock();
            if (!held) return;
            held->removed = true;
            std::erase_if(*list, [&held](const auto& s) { return s == held; });
        });
    }
    void clear() {
        for (auto& s : *list_) s->removed = true;
        list_->clear();
    }
    bool empty() const { return list_->empty(); }
    std::size_t size() const { return list_->size(); }
    void operator()(Args... args) const {
        DispatchScope scope;  // a listener may destroy the widget that called it
        auto snapshot = *list_;
        for (auto& s : snapshot)
            if (!s->removed && s->f) guard("listener", [&] { s->f(args...); });
    }

  private:
    struct Slot {
        Fn f;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
