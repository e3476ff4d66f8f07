#pragma once
// engine::FramePacer: runs the program's frames at the display's pace. After a frame that presented a new
// picture it waits for the next frame slot (1/60 s apart, counted without drift; with vsync presenting has
// mostly waited already). After a frame that changed nothing (or showed ambient decorations anew and nothing
// else) it waits once, for input, for a wake from another
// thread (engine::MainThread::wake: a packet, a worker's completion, posted work) or until anything is next due
// (Engine::nextDue: a routine's wait, a decoration's next showing, a behaviour that polls every fixed step), at
// most IDLE_SECONDS: a still window with nothing to do sleeps, and game time, the fixed steps and the routines
// keep the clock's pace through the wait. No frame follows the last one sooner than a slot.
//
//     engine::FramePacer pacer(engine);
//     while (engine.running()) pacer.frame();
//
// On a manual clock it moves the clock instead of sleeping, so tests run paced frames in no time.
#include "engine/Engine.h"

namespace engine {

class FramePacer {
  public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // Slow ambient decorations are shown anew at most 20 times a second (Engine::setAmbientStep), each as often
    // as its motion needs, in whole steps of that (Engine::ambientDue(seconds)): their look at that moment, so
    // they keep their speed, for a fraction of the drawing.
    static constexpr double AMBIENT_SECONDS = 1.0 / 20.0;
    // The longest a still window sleeps with nothing due: what is polled without a wake (the network's
    // reachability) is looked at once a second still.
    static constexpr double IDLE_SECONDS = 1.0;

    explicit FramePacer(Engine& engine, double frameSeconds = FRAME_SECONDS, double ambientSeconds = AMBIENT_SECONDS);

    // One frame, then the wait it asks for.
    void frame();

    // Frames run and, of those, frames that presented a new picture.
    std::uint64_t frames() const { return frames_; }
    std::uint64_t changedFrames() const { return changed_; }
    // How long frames took to run (update, drawing and showing, not the wait after), since the last call: the
    // longest, and how many took longer than a slot; each on the clock and in the CPU time of the thread that ran
    // it (on a busy machine a frame can wait for the CPU: the clock counts the wait, the CPU time does not; the
    // CPU time is read once a frame, so it holds the wait before the frame too, which costs its thread next to
    // nothing). Then counts afresh.
    struct FrameTimes {
        double longestSeconds = 0;
        std::uint64_t overSlot = 0;
        double longestCpuSeconds = 0;
        std::uint64_t cpuOverSlot = 0;
    };
    FrameTimes takeFrameTimes();

  private:
    // The clock reading at which the still screen next needs a frame, and whether nothing needs a fixed step
    // before it (a quiet wait).
    double stillUntil(double nextSlot, bool& quiet) const;
    // Sleeps (or moves the manual clock) until then; with `wakeable`, only until a wake from another thread, and
    // says whether one came.
    bool sleepUntil(double clockSeconds, bool wakeable = false);

    Engine& engine_;
    double period_;
    double nextSlot_ = 0;
    bool lastChanged_ = false;
    double lastCpu_ = -1;  // the thread's CPU time at the end of the last frame; below 0 before the first
    std::uint64_t frames_ = 0, changed_ = 0;
    FrameTimes times_;
};

}  // namespace engine
