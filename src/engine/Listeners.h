#pragma once
// A list of callbacks, called in the order they were added. Calling works on a copy, so a listener may add or
// remove listeners (its own included) while it runs.
#include <functional>
#include <utility>
#include <vector>

#include "engine/DispatchScope.h"

namespace engine {

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    int add(Fn f) {
        list_.emplace_back(next_, std::move(f));
        return next_++;
    }
    void remove(int id) {
        std::erase_if(list_, [id](auto& e) { return e.first == id; });
    }
    void clear() { list_.clear(); }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    void operator()(Args... args) const {
        DispatchScope scope;  // a listener may destroy the widget that called it
        auto copy = list_;
        for (auto& [_, f] : copy)
            if (f) f(args...);
    }

  private:
    std::vector<std::pair<int, Fn>> list_;
    int next_ = 1;
};

}  // namespace engine
