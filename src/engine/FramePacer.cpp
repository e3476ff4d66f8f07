#include "engine/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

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
    const double cpuStart = threadCpuSeconds();
    engine_.frame();
    const double took = clock.seconds() - start, cpu = threadCpuSeconds() - cpuStart;
    times_.longestSeconds = std::max(times_.longestSeconds, took);
    if (took > period_) ++times_.overSlot;
    times_.longestCpuSeconds = std::max(times_.longestCpuSeconds, cpu);
    if (cpu > period_) ++times_.cpuOverSlot;
    ++frames_;
    lastChanged_ = engine_.frameChanged();
    if (lastChanged_) ++changed_;
    nextSlot_ += period_;
    if (lastChanged_ || !engine_.running()) {
        sleepUntil(nextSlot_);
        return;
    }

    // Nothing moved: one wait, for input or until a fixed step is due, the first one due no sooner than the next
    // slot (after one such wait the frames fall on the fixed steps, one each). Waiting longer would delay the
    // network pump, and past Engine::MAX_FRAME_TIME game time would fall behind. One wait, not a sleep to the slot
    // and a wait after it: each wake of a still window costs its thread a wake and the backend its event checks.
    double due = engine_.lastFrameClock() + engine_.secondsToNextFixedStep();
    while (due < nextSlot_ - 1e-9) due += Time::FIXED_DELTA;
    const double left = due - clock.seconds();
    if (left > 0 && engine_.backend().waitForEvents(left)) {
        // Input came: the next frame takes it, though no sooner than the slot.
        sleepUntil(nextSlot_);
        return;
    }
    // A backend that cannot block returned at once (or woke a moment early): the step is due no sooner than this.
    sleepUntil(due);
}

FramePacer::FrameTimes FramePacer::takeFrameTimes() {
    return std::exchange(times_, {});
}

void FramePacer::sleepUntil(double clockSeconds) {
    double left = clockSeconds - engine_.clock().seconds();
    if (left <= 0) return;
    if (ManualClock* manual = engine_.manualClock()) {
        manual->advance(left);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace engine
