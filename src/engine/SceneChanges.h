#pragma once
// engine::SceneChanges: a count of the changes to what the scene would draw. The setters of nodes (activity,
// opacity, ambient mark, children and their order, components), of transforms and of the drawing widgets move it
// on when they change a value; the engine keeps the draw list of its last walk and, while the count and the
// screen size stay as they were, uses it again instead of walking the tree (a still screen costs no draw walk).
// Setting a value to what it already is moves nothing: layouts set the same places every frame.
//
// One count for the process: a change in one engine's scene makes any other engine walk again too, which costs a
// walk and changes nothing it draws.
//
// Changes made while a Scope is open on the thread are counted apart as well (scopedCount): an ambient decoration
// that changes only itself says so with engine::AmbientChange, and a frame where every change since the last walk
// was such a one walks only those decorations again.
#include <atomic>
#include <cstdint>
#include <utility>

namespace engine {

class SceneChanges {
  public:
    static std::uint64_t count() { return count_.load(std::memory_order_relaxed); }
    static void note() {
        unplaced_.fetch_add(1, std::memory_order_relaxed);
        notePlaced();
    }
    // A change whose node keeps the count it returns (the count after it).
    static std::uint64_t notePlaced() {
        const std::uint64_t now = count_.fetch_add(1, std::memory_order_relaxed) + 1;
        if (scopeDepth_ > 0) {
            scoped_.fetch_add(1, std::memory_order_relaxed);
            ++scopeNotes_;
        }
        return now;
    }
    // Of count(), the changes noted without a node.
    static std::uint64_t unplacedCount() { return unplaced_.load(std::memory_order_relaxed); }
    // Of count(), the changes noted inside a Scope.
    static std::uint64_t scopedCount() { return scoped_.load(std::memory_order_relaxed); }
    // While it lives, the changes noted on this thread count as scoped too; notes() tells how many did.
    class Scope {
      public:
        Scope() : from_(scopeNotes_) { ++scopeDepth_; }
        ~Scope() { --scopeDepth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        std::uint64_t notes() const { return scopeNotes_ - from_; }

      private:
        std::uint64_t from_;
    };
    // Stores the value (as given: a zero keeps its sign) and notes a change when it differs from the old one.
    template <class T, class U>
    static void set(T& field, U&& value) {
        if (!(field == value)) note();
        field = std::forward<U>(value);
    }

  private:
    static inline std::atomic<std::uint64_t> count_{0};
    static inline std::atomic<std::uint64_t> scoped_{0};
    static inline std::atomic<std::uint64_t> unplaced_{0};
    static inline thread_local int scopeDepth_ = 0;
    static inline thread_local std::uint64_t scopeNotes_ = 0;
};

}  // namespace engine
