/*
 * Keeps the waiting calls in one static list and polls it from a frame hook that exists only while
 * something waits. The hook also reports the earliest due time to the engine.
 */
#include "table/model/TableTimer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Subscription.h"
#include "engine/Time.h"

namespace {

struct Waiting {
    double due = 0;
    std::function<void()> call;
};

struct Timers {
    std::vector<Waiting> waiting;
    engine::Subscription hook;
};

Timers& timers() {
    static Timers t;
    return t;
}

// Once a frame, while anything waits: the calls that are due run, in the order they were asked for.
void tick() {
    Timers& t = timers();
    const double time = engine::Time::timeExact();
    // Due calls are moved out of the list before any runs, so a call may itself use after() or
    // dropAll() without disturbing the walk.
    std::vector<std::function<void()>> due;
    std::erase_if(t.waiting, [&](Waiting& w) {
        if (w.due > time + 1e-9) return false;
        due.push_back(std::move(w.call));
        return true;
    });
    // Released before the calls run, so that one asking for a further wait finds no active hook
    // and adds it again.
    if (t.waiting.empty()) t.hook.reset();
    for (auto& call : due)
        if (call) call();
}

// The earliest call waiting.
engine::Due nextDue() {
    engine::Due due;
    for (const Waiting& w : timers().waiting) due.orAt(engine::Due::atTime(w.due));
    return due;
}

}  // namespace

void TableTimer::after(float seconds, std::function<void()> call) {
    Timers& t = timers();
    // A negative delay counts as zero, and the call still waits for a tick instead of running
    // inside after().
    t.waiting.push_back({engine::Time::timeExact() + std::max(0.0f, seconds), std::move(call)});
    if (!t.hook.active()) t.hook = engine::Engine::addFrameHook(&tick, &nextDue);
}

int TableTimer::pending() {
    return static_cast<int>(timers().waiting.size());
}

void TableTimer::dropAll() {
    timers().waiting.clear();
    timers().hook.reset();
}
