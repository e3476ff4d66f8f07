#include "engine/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
#include <utility>

#include "engine/MainThread.h"
#include "engine/Time.h"

namespace engine {

namespace {
// The CPU time the calling thread has used; zero where the system cannot tell.
double threadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
#endif
    return 0;
}
}  // namespace

FramePacer::FramePacer(Engine& engine, double frameSeconds, double ambientSeconds)
    : engine_(engine), period_(frameSeconds) {
    engine_.setAmbientStep(ambientSeconds);
}

void FramePacer::frame() {
    ClockSource& clock = engine_.clock();
    double start = clock.seconds();
    // Slots follow each other without drift while the picture keeps changing; after a still frame, or when a
    // frame ran long, they count afresh from this frame.
    if (!lastChanged_ || start > nextSlot_ + period_) nextSlot_ = start;
    if (lastCpu_ < 0) lastCpu_ = threadCpuSeconds();
    engine_.frame();
    // One read of the thread's CPU clock a frame (it is a system call): from the end of the last frame, whose wait
    // asleep cost its thread next to nothing.
    const double took = clock.seconds() - start, cpuNow = threadCpuSeconds(), cpu = cpuNow - lastCpu_;
    lastCpu_ = cpuNow;
    times_.longestSeconds = std::max(times_.longestSeconds, took);
    if (took > period_) ++times_.overSlot;
    times_.longestCpuSeconds = std::max(times_.longestCpuSeconds, cpu);
    if (cpu > period_) ++times_.cpuOverSlot;
    ++frames_;
    lastChanged_ = engine_.frameChanged();
    if (lastChanged_) ++changed_;
    nextSlot_ += period_;
    // A frame that showed decorations anew and nothing else waits as a still one does: nothing else moves.
    if ((lastChanged_ && !engine_.onlyDecorationsChanged()) || !engine_.running()) {
        sleepUntil(nextSlot_);
        return;
    }

    // Nothing moved: one wait, for input, a wake or until something is due. One wait, not a sleep to the slot and
    // a wait after it: each wake of a still window costs its thread a wake and the backend its event checks.
    bool quiet = false;
    const double until = stillUntil(nextSlot_, quiet);
    engine_.expectWait(until - engine_.lastFrameClock(), quiet);
    // Input or work that came while the frame ran is taken by the next frame, though no sooner than the slot.
    if (MainThread::woken()) {
        sleepUntil(nextSlot_);
        return;
    }
    const double left = until - clock.seconds();
    if (left > 0 && engine_.backend().waitForEvents(left)) {
        sleepUntil(nextSlot_);
        return;
    }
    // A backend that cannot block returned at once (or woke a moment early): the rest is slept, unless another
    // thread hands work over meanwhile.
    if (sleepUntil(until, true)) sleepUntil(nextSlot_);
}

double FramePacer::stillUntil(double nextSlot, bool& quiet) const {
    const Due due = engine_.nextDue();
    quiet = !due.nextStep;
    const Engine::Clocks& clocks = engine_.clocks();
    const double last = engine_.lastFrameClock(), factor = engine_.gameTimeFactor();
    // Clock readings of the moments due (game time runs at the factor; stopped, it never comes).
    auto ofGame = [&](double t) {
        return factor > 0 && t < Due::NEVER ? last + (t - clocks.time) / factor : Due::NEVER;
    };
    auto ofReal = [&](double t) { return t < Due::NEVER ? last + (t - clocks.unscaledTime) : Due::NEVER; };
    // The fixed steps fall every FIXED_DELTA of game time from the next one; with game time stopped, a step's
    // length of the clock apart (per-frame work goes on). The first one taken is no sooner than the next slot:
    // after one such wait the frames fall on the fixed steps, one each.
    const double perStep = factor > 0 ? Time::FIXED_DELTA / factor : Time::FIXED_DELTA;
    const double firstStep = last + engine_.secondsToNextFixedStep() / (factor > 0 ? factor : 1);
    auto stepFrom = [&](double at) {
        at = std::max(at, nextSlot);
        if (at >= Due::NEVER) return Due::NEVER;
        return firstStep + std::max(0.0, std::ceil((at - firstStep) / perStep - 1e-9)) * perStep;
    };
    double until = last + IDLE_SECONDS;
    if (due.nextStep) until = std::min(until, stepFrom(nextSlot));
    until = std::min({until, std::max(nextSlot, ofGame(due.gameTime)), std::max(nextSlot, ofReal(due.realTime))});
    // Work of a fixed step waits for game time to go on when it is stopped: no step runs before.
    if (factor > 0) until = std::min({until, stepFrom(ofGame(due.stepGameTime)), stepFrom(ofReal(due.stepRealTime))});
    return until;
}

FramePacer::FrameTimes FramePacer::takeFrameTimes() {
    return std::exchange(times_, {});
}

bool FramePacer::sleepUntil(double clockSeconds, bool wakeable) {
    double left = clockSeconds - engine_.clock().seconds();
    if (wakeable && MainThread::woken()) return true;
    if (left <= 0) return false;
    if (ManualClock* manual = engine_.manualClock()) {
        manual->advance(left);
        return false;
    }
    if (wakeable) return MainThread::waitForWake(left);
    std::this_thread::sleep_for(std::chrono::duration<double>(left));
    return false;
}

}  // namespace engine
