#pragma once
// Tweens awaited from routines: one tween, a group (all of them at once) or a sequence (one after another).
//
//     engine::TweenGroup flight;                    // the deal: every card at once, each a little later
//     for (std::size_t i = 0; i < cards.size(); ++i)
//         flight += engine::Tween::moveWorld(*cards[i], slots[i], 0.35f).delay(0.06f * i);
//     co_await flight;                              // goes on in the frame the last card lands
//
//     engine::TweenSequence chip;                   // fly to the pot, pop, rest, fade
//     chip.then(engine::Tween::moveWorld(c, pot, 0.3f))
//         .then(engine::Tween::scale(c, {1.2f, 1.2f, 1}, 0.1f))
//         .then(0.2f)
//         .then(engine::Tween::alpha(c, 0, 0.2f));
//     co_await chip;
//
// A step of a sequence is held (its delay and time do not run) until the step before it has ended, and takes
// over the time the frame ran past that end, so a sequence lasts the sum of its steps. Groups and sequences nest:
// a group of per-card sequences, a sequence of groups. Build a set before adding it to another; a set belongs to
// at most one other set.
//
// A tween ends when it completes, is cancelled or loses its node, and every way of ending counts: a routine never
// hangs on a card that was taken away. The tweens belong to their nodes, not to the routine awaiting them:
// stopping that routine (or destroying its owner) leaves them running, the held steps of a sequence included;
// a screen that resets mid-animation cancels them (cancel() here, or Tween::cancel(node)).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {

// The wait of a routine on a set; resumes at once when every part has already ended.
struct TweenWait {
    std::shared_ptr<TweenSetState> set;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// What groups and sequences share: a handle to their state, copied by value.
class TweenSet {
  public:
    // True once every part has ended (an empty set is done).
    bool done() const;
    // Parts not yet ended.
    std::size_t remaining() const;
    // Cancels every tween of the set and of the sets in it; the wait ends after the frame's tweens have run.
    void cancel() const;
    TweenWait operator co_await() const { return {state_}; }

  protected:
    explicit TweenSet(bool sequence);
    void addPart(const Tween& t) const;
    void addPart(const TweenSet& s) const;
    std::shared_ptr<TweenSetState> state_;
};

class TweenGroup : public TweenSet {
  public:
    TweenGroup() : TweenSet(false) {}
    TweenGroup(std::initializer_list<Tween> tweens);
    TweenGroup& add(const Tween& t) {
        addPart(t);
        return *this;
    }
    TweenGroup& add(const TweenSet& s) {
        addPart(s);
        return *this;
    }
    TweenGroup& operator+=(const Tween& t) { return add(t); }
    TweenGroup& operator+=(const TweenSet& s) { return add(s); }
};

class TweenSequence : public TweenSet {
  public:
    TweenSequence() : TweenSet(true) {}
    TweenSequence& then(const Tween& t) {
        addPart(t);
        return *this;
    }
    TweenSequence& then(const TweenSet& s) {
        addPart(s);
        return *this;
    }
    // A rest of this many seconds of game time.
    TweenSequence& then(float seconds);
};

// Awaiting one tween.
TweenWait operator co_await(const Tween& t);

// The shared state of a group or sequence. The tweens in it own it (so held steps are let go even when no
// handle is left), each set owns the set it belongs to, and a set sees its own nested sets weakly: nothing
// owns in a circle.
struct TweenSetState : std::enable_shared_from_this<TweenSetState> {
    struct Part {
        Tween tween;
        std::weak_ptr<TweenSetState> set;  // a nested set, else none
        bool ended = false;
    };
    bool sequence = false;
    bool held = false;
    std::vector<Part> parts;
    std::size_t remaining = 0;  // parts not ended
    std::size_t current = 0;    // a sequence's running step: the first part not ended
    std::shared_ptr<TweenSetState> parent;
    std::uint32_t indexInParent = 0;
    std::vector<RoutineWaker> waiters;

    void add(const Tween& t);
    void add(const std::shared_ptr<TweenSetState>& s);
    void partEnded(std::uint32_t index, float overshoot);
    void hold();
    void release(float carry);
    void cancel();

  private:
    void placeNew(std::size_t index);
    void holdPart(Part& p);
    void releasePart(Part& p, float carry);
    void advance(float carry);
    void finish(float overshoot);
};

}  // namespace engine
