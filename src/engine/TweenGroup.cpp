/*
 * Tracks the parts of a tween group or sequence and wakes the routines waiting on it once the last
 * part has ended. Adding a part links it to the shared state under its index, and its end comes
 * back through partEnded with that index and the time the frame ran past the end. A group only
 * counts down. A sequence also releases its next step with the leftover time. When a nested set
 * finishes, it reports to its parent just as a tween does, so ends and leftover time climb the
 * tree, while hold, release and cancel go down it.
 */
#include "engine/TweenGroup.h"

#include "engine/Log.h"

namespace engine {

void tweenPartEnded(const std::shared_ptr<TweenSetState>& set, std::uint32_t part, float overshoot) {
    if (set) set->partEnded(part, overshoot);
}

// --- state -------------------------------------------------------------------------------------------------

void TweenSetState::add(const Tween& t) {
    auto index = static_cast<std::uint32_t>(parts.size());
    parts.push_back({t, {}, false});
    // A refused link counts as already ended. The slot stays, because later parts are known by
    // their index, and a sequence steps past it if its turn had come.
    if (!t.link(shared_from_this(), index)) {
        parts.back().ended = true;
        if (sequence && current == index) ++current;
        return;
    }
    ++remaining;
    placeNew(index);
}

void TweenSetState::add(const std::shared_ptr<TweenSetState>& s) {
    if (!s) return;
    // Walking up the parents catches both a set added to itself and a longer loop: with A inside
    // B, adding B to A meets B on the second step.
    for (TweenSetState* up = this; up; up = up->parent.get())
        if (up == s.get()) {
            Log::error("a tween set cannot hold itself");
            return;
        }
    if (s->parent) {
        Log::error("a tween set belongs to one set only");
        return;
    }
    auto index = static_cast<std::uint32_t>(parts.size());
    parts.push_back({Tween(), s, false});
    if (s->remaining == 0) {
        parts.back().ended = true;
        if (sequence && current == index) ++current;
        return;
    }
    s->parent = shared_from_this();
    s->indexInParent = index;
    ++remaining;
    placeNew(index);
}

// A new part runs when the set runs and, in a sequence, when it is the running step.
void TweenSetState::placeNew(std::size_t index) {
    if (held || (sequence && index != current)) holdPart(parts[index]);
}

void TweenSetState::holdPart(Part& p) {
    if (auto s = p.set.lock())
        s->hold();
    else
        p.tween.hold(true);
}

void TweenSetState::releasePart(Part& p, float carry) {
    if (auto s = p.set.lock())
        s->release(carry);
    else
        p.tween.hold(false, carry);
}

void TweenSetState::hold() {
    held = true;
    // The later steps have been held since they were added, so only the running one needs holding.
    if (sequence) {
        if (current < parts.size()) holdPart(parts[current]);
        return;
    }
    for (auto& p : parts)
        if (!p.ended) holdPart(p);
}

void TweenSetState::release(float carry) {
    held = false;
    if (sequence) {
        if (current < parts.size()) releasePart(parts[current], carry);
        return;
    }
    for (auto& p : parts)
        if (!p.ended) releasePart(p, carry);
}

void TweenSetState::partEnded(std::uint32_t index, float overshoot) {
    // A second notice for the same part must not lower the count again; remaining is unsigned and
    // would wrap below zero.
    if (index >= parts.size() || parts[index].ended) return;
    parts[index].ended = true;
    --remaining;
    if (!sequence) {
        // A step that ends before its turn, such as a cancelled held one, is only marked here;
        // advance skips it later.
        if (remaining == 0) finish(overshoot);
    } else if (index == current) {
        advance(overshoot);
    }
}

void TweenSetState::advance(float carry) {
    while (current < parts.size() && parts[current].ended) ++current;
    if (current < parts.size()) {
        // In a held sequence the next step stays held until release reaches it as the current one.
        if (!held) releasePart(parts[current], carry);
    } else {
        finish(carry);
    }
}

void TweenSetState::finish(float overshoot) {
    auto keep = shared_from_this();  // the parent's notice may drop the last other owner
    std::vector<RoutineWaker> wake;
    // Waiters and parent are both taken out before use, so each is notified once even if parts are
    // added later and the set finishes again.
    wake.swap(waiters);
    for (auto& w : wake) w.wake();
    if (auto p = std::move(parent)) p->partEnded(indexInParent, overshoot);
}

void TweenSetState::cancel() {
    for (auto& p : parts) {
        if (p.ended) continue;
        if (auto s = p.set.lock())
            s->cancel();
        else
            p.tween.cancel();
    }
}

// --- handles -----------------------------------------------------------------------------------------------

TweenSet::TweenSet(bool sequence) : state_(std::make_shared<TweenSetState>()) {
    state_->sequence = sequence;
}

bool TweenSet::done() const {
    return state_->remaining == 0;
}

std::size_t TweenSet::remaining() const {
    return state_->remaining;
}

void TweenSet::cancel() const {
    state_->cancel();
}

void TweenSet::addPart(const Tween& t) const {
    state_->add(t);
}

void TweenSet::addPart(const TweenSet& s) const {
    state_->add(s.state_);
}

TweenGroup::TweenGroup(std::initializer_list<Tween> tweens) : TweenSet(false) {
    for (auto& t : tweens) addPart(t);
}

TweenSequence& TweenSequence::then(float seconds) {
    addPart(Tween::delayedCall(seconds, nullptr));
    return *this;
}

bool TweenWait::await_ready() const noexcept {
    return !set || set->remaining == 0;
}

bool TweenWait::await_suspend(Routine::Handle h) const {
    RoutineWaker w = RoutineWaker::suspend(h);
    if (!w) return false;  // nothing could wake it: go on rather than hang
    set->waiters.push_back(w);
    return true;
}

TweenWait operator co_await(const Tween& t) {
    TweenGroup one;
    one += t;
    // The returned wait shares the state, so it outlives the local group.
    return one.operator co_await();
}

}  // namespace engine
