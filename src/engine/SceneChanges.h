#pragma once
// engine::SceneChanges: a count of the changes to what the scene would draw. The setters of nodes (activity,
// opacity, ambient mark, children and their order, components), of transforms and of the drawing widgets move it
// on when they change a value; the engine keeps the draw list of its last walk and, while the count and the
// screen size stay as they were, uses it again instead of walking the tree (a still screen costs no draw walk).
// Setting a value to what it already is moves nothing: layouts set the same places every frame.
//
// One count for the process: a change in one engine's scene makes any other engine walk again too, which costs a
// walk and changes nothing it draws.
#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

class SceneChanges {
  public:
    static std::uint64_t count() { return count_.load(std::memory_order_relaxed); }
    static void note() { count_.fetch_add(1, std::memory_order_relaxed); }
    // Stores the value (as given: a zero keeps its sign) and notes a change when it differs from the old one.
    template <class T, class U>
    static void set(T& field, U&& value) {
        if (!(field == value)) note();
        field = std::forward<U>(value);
    }

  private:
    static inline std::atomic<std::uint64_t> count_{0};
};

}  // namespace engine
