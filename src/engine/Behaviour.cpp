/*
 * Drives a behaviour's lifecycle callbacks and its coroutines. refreshState compares the node's
 * present state with what was last notified and calls only the hooks that are owed. Routines are
 * adopted into a shared list, stepped once at the start and then resumed by resumeRoutines when
 * their wait is over. routinesDue reads the same waits without running anything, to tell when the
 * next one needs attention.
 */
#include "engine/Behaviour.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Behaviour::~Behaviour() {
    for (auto& r : routines_) r->stop();
}

void Behaviour::refreshState() {
    if (!node().activeInHierarchy()) {
        // A node that goes inactive before it ever awoke gets no callback at all. The flag changes
        // before the hook runs, here and below, so a hook that leads back into refreshState is not
        // called twice.
        if (enabledNotified_) {
            enabledNotified_ = false;
            onDisable();
        }
        return;
    }
    if (!awoken_) {
        awoken_ = true;
        awake();
    }
    // Read only after awake, which may itself have disabled the behaviour or deactivated its node.
    bool on = activeAndEnabled();
    if (on && !enabledNotified_) {
        enabledNotified_ = true;
        onEnable();
        if (!started_) Engine::current().queueStart(*this);
    } else if (!on && enabledNotified_) {
        enabledNotified_ = false;
        onDisable();
    }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return startRoutine(routine.release());
}

RoutineHandle Behaviour::startRoutine(Routine::Handle handle) {
    if (!handle) return {};
    if (!node().activeInHierarchy()) {
        // An inactive owner cannot run routines; the frame is dropped unstarted.
        Log::warning("routine not started: node \"" + node().name() + "\" is inactive");
        // The handle was handed over to this function, so a refused routine must be destroyed here
        // or its frame would leak.
        handle.destroy();
        return {};
    }
    DispatchScope scope;
    auto state = adopt(handle);
    RoutineState::step(state);
    return RoutineHandle(state);
}

// Links state, owner and promise both ways before the first step, so that the routine can already
// find its owner when it runs.
std::shared_ptr<RoutineState> Behaviour::adopt(Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = this;
    handle.promise().owner = this;
    handle.promise().self = state;
    routines_.push_back(state);
    return state;
}

void Behaviour::stopAllRoutines() {
    // Goes by index because stopping a routine may run code that adds to the list, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < routines_.size(); ++i) routines_[i]->stop();
}

std::size_t Behaviour::routineCount() const {
    // Paused routines count as well; only stopped and finished ones are left out.
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->stopped && !r->finished(); });
}

void Behaviour::resumeRoutines() {
    const std::uint64_t frame = Time::frameCount();
    const double now = Time::timeExact(), realNow = Time::unscaledTimeExact();
    const std::size_t n = routines_.size();  // routines started meanwhile wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // The copy keeps the state alive and in place even if a step adds routines and the vector
        // reallocates.
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->stopped || s->finished() || s->paused) continue;
        auto& p = s->handle.promise();
        // A routine gets no second step in the frame it suspended in: one suspended in frame 10
        // resumes in frame 11 at the earliest.
        if (p.suspendFrame >= frame) continue;
        bool ready = false;
        switch (p.wait) {
            case Routine::promise_type::Wait::None:
            case Routine::promise_type::Wait::Frame:
                ready = true;
                break;
            case Routine::promise_type::Wait::Time:
                // The tolerance absorbs rounding in summed times: ten steps of 0.1 add up to
                // 0.9999999999999999, which still ends a wait for 1.0.
                ready = now >= p.wakeTime - 1e-9;
                break;
            case Routine::promise_type::Wait::RealTime:
                ready = realNow >= p.wakeTime - 1e-9;
                break;
            case Routine::promise_type::Wait::Signal:
                ready = p.signalled;
                break;
            case Routine::promise_type::Wait::Predicate:
                ready = !p.predicate || p.predicate();
                break;
            case Routine::promise_type::Wait::Child:
                ready = false;
                break;  // woken by the child
        }
        // Checked again because the predicate just called may have stopped this very routine.
        if (!ready || s->stopped || s->finished()) continue;
        RoutineState::step(s);
    }
    // Dead entries go only after the loop, since erasing inside it would shift the indices still
    // to be visited.
    std::erase_if(routines_, [](auto& r) { return r->stopped || r->finished(); });
}

Due Behaviour::routinesDue() const {
    Due due;
    for (const std::shared_ptr<RoutineState>& s : routines_) {
        // A paused routine adds nothing, so on its own it never makes the loop wake.
        if (s->stopped || s->finished() || s->paused) continue;
        const auto& p = s->handle.promise();
        switch (p.wait) {
            case Routine::promise_type::Wait::None:
            case Routine::promise_type::Wait::Frame:
            case Routine::promise_type::Wait::Predicate:
                due.nextStep = true;
                break;
            case Routine::promise_type::Wait::Time:
                due.orAt(Due::atTime(p.wakeTime));
                break;
            case Routine::promise_type::Wait::RealTime:
                due.orAt(Due::atRealTime(p.wakeTime));
                break;
            case Routine::promise_type::Wait::Signal:
                // Woken by the signal: at once when it came.
                if (p.signalled) due.nextStep = true;
                break;
            case Routine::promise_type::Wait::Child:
                break;  // the child is in the list with its own wait
        }
    }
    return due;
}

void Behaviour::logMissing(const std::string& what, const std::string& name) {
    Log::error("missing " + what + " \"" + name + "\"");
}

}  // namespace engine
