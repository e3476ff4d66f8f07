/*
 * Drives coroutines as routines and keeps a parent in line with the child it awaits. Each awaiter
 * notes in the promise what the routine waits for; RoutineState::step() clears that note, resumes
 * the coroutine until it suspends or ends and, after a normal end, steps the routine that awaited
 * it. Stop, pause and resume pass down from a parent to its awaited child. RoutineHandle and
 * RoutineWaker hold weak references, so their calls do nothing once the state is gone.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Rethrowing is how the active exception gets sorted by type. Returning normally then sends the
// coroutine to its final suspend point instead of throwing into whoever resumed it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an exception");
    }
}

void Routine::promise_type::suspendUntil(Wait kind) {
    wait = kind;
    suspendFrame = Time::frameCount();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    Behaviour* owner = parent.promise().owner;
    std::shared_ptr<RoutineState> parentState = parent.promise().self.lock();
    // Without an owner or a live state nothing could drive the child, so its frame is freed unrun
    // and the parent goes straight on.
    if (!owner || !parentState) {
        child.destroy();
        return false;
    }
    // The wait and both links are set before the child's first step, so a stop of the parent from
    // inside that step reaches the child too.
    parent.promise().suspendUntil(promise_type::Wait::Child);
    std::shared_ptr<RoutineState> childState = owner->adopt(child);
    parentState->awaiting = childState;
    childState->awaitedBy = parentState;
    RoutineState::step(childState);
    if (childState->finished() || childState->stopped) {
        parentState->awaiting.reset();
        parent.promise().wait = promise_type::Wait::None;
        return false;  // finished in its first step: no wait
    }
    return true;
}

void RoutineState::step(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || s->finished()) return;
    auto& p = s->handle.promise();
    // Cleared before the resume, because the coroutine records its next wait while it runs.
    p.wait = Routine::promise_type::Wait::None;
    p.predicate = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    bool ended = s->finished();
    // A stop() made from inside the routine cannot free the frame it is running on; it only sets
    // the flag, and the frame goes here once control is back.
    if (s->stopped || ended) s->destroyFrame();
    if (!ended || s->stopped) return;
    auto next = s->awaitedBy.lock();
    // The awaiting routine continues only while it still waits for this one (inside the awaiter's own first
    // step it has not suspended yet and picks up the result there).
    if (next && !next->stopped && !next->running && next->handle &&
        next->handle.promise().wait == Routine::promise_type::Wait::Child) {
        next->awaiting.reset();
        if (next->paused)
            next->handle.promise().wait = Routine::promise_type::Wait::None;  // goes on after its resume
        else
            step(next);
    }
}

void RoutineState::destroyFrame() {
    if (handle) {
        // The member is cleared first because destroying the frame runs the destructors of its
        // locals; if one of them leads back here, there is nothing left to destroy a second time.
        Routine::Handle h = handle;
        handle = nullptr;
        h.destroy();
    }
}

void RoutineState::stop() {
    if (stopped) return;
    stopped = true;
    if (auto child = awaiting.lock()) child->stop();
    if (!running) destroyFrame();
}

void RoutineState::pause() {
    if (paused || stopped || finished()) return;
    paused = true;
    auto& p = handle.promise();
    // Timed waits are kept as time remaining. A wake time of 12 paused at 10 leaves 2, and a
    // resume at 50 sets the wake time to 52.
    if (p.wait == Routine::promise_type::Wait::Time) timeLeft = p.wakeTime - Time::timeExact();
    if (p.wait == Routine::promise_type::Wait::RealTime) timeLeft = p.wakeTime - Time::unscaledTimeExact();
    if (auto child = awaiting.lock()) child->pause();
}

void RoutineState::resume() {
    if (!paused) return;
    paused = false;
    if (stopped || finished()) return;
    auto& p = handle.promise();
    if (p.wait == Routine::promise_type::Wait::Time) p.wakeTime = Time::timeExact() + timeLeft;
    if (p.wait == Routine::promise_type::Wait::RealTime) p.wakeTime = Time::unscaledTimeExact() + timeLeft;
    // A wait that ends at once still lasts until the next frame, as a fresh one would.
    p.suspendFrame = Time::frameCount();
    if (auto child = awaiting.lock()) child->resume();
}

void RoutineHandle::stop() {
    if (auto s = state_.lock()) s->stop();
}

void RoutineHandle::pause() {
    if (auto s = state_.lock()) s->pause();
}

void RoutineHandle::resume() {
    if (auto s = state_.lock()) s->resume();
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished();
}

bool RoutineHandle::paused() const {
    auto s = state_.lock();
    return s && s->paused && !s->stopped && !s->finished();
}

void SecondsAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().wakeTime = (realTime ? Time::unscaledTimeExact() : Time::timeExact()) + seconds;
    h.promise().suspendUntil(realTime ? Routine::promise_type::Wait::RealTime : Routine::promise_type::Wait::Time);
}

// Each suspension takes a new token, so a waker kept from an earlier wait cannot end a later one.
// Without an owner or a live state the waker comes back empty and the promise is left unmarked.
RoutineWaker RoutineWaker::suspend(Routine::Handle h) {
    static std::uint64_t tokens = 0;
    RoutineWaker w;
    auto& p = h.promise();
    if (!p.owner || p.self.expired()) return w;
    p.suspendUntil(Routine::promise_type::Wait::Signal);
    p.signal = ++tokens;
    p.signalled = false;
    w.state_ = p.self;
    w.token_ = p.signal;
    return w;
}

void RoutineWaker::wake() const {
    auto s = state_.lock();
    if (!s || s->stopped || s->finished()) return;
    auto& p = s->handle.promise();
    // A waker with token 3 is ignored once the routine waits on token 4, and a second wake for the
    // same wait is ignored through signalled.
    if (p.wait != Routine::promise_type::Wait::Signal || p.signal != token_ || p.signalled) return;
    p.signalled = true;
    if (Engine* e = Engine::currentOrNull()) e->wakeRoutine(s);
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().suspendUntil(Routine::promise_type::Wait::Frame);
}

void UntilAwaiter::await_suspend(Routine::Handle h) {
    // The predicate moves into the promise, where it stays until step() clears it before the next
    // resume.
    h.promise().predicate = std::move(predicate);
    h.promise().suspendUntil(Routine::promise_type::Wait::Predicate);
}

SecondsAwaiter seconds(double s) {
    return {s};
}
SecondsAwaiter realSeconds(double s) {
    return {s, true};
}
NextFrameAwaiter nextFrame() {
    return {};
}
UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace engine
