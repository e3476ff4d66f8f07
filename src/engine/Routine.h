#pragma once
// Timed step sequences as C++20 coroutines. A routine belongs to the behaviour that started it: stopping the
// routine, stopping all of the owner's routines, deactivating the owner's node or destroying the owner drops the
// coroutine frame, and none of its remaining steps run. The scheduler resumes waiting routines once per frame,
// after update; a routine waiting on time, a frame or a predicate never resumes in the frame in which it
// suspended. Waits in seconds() run on game time (scaled and stopped by Engine::setTimeScale and
// setGamePaused); realSeconds() waits run on real time. A routine waiting on something outside the scheduler
// (tweens, a sprite clip) is woken through a RoutineWaker and goes on in the frame it is woken: in the routine
// phase, or right after the tweens when woken by them.
//
//     engine::Routine Toast::hideLater() {
//         co_await engine::seconds(5);
//         node().setActive(false);
//     }
//     auto handle = startRoutine(hideLater());   // the first step runs inside this call
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Time, RealTime, Frame, Predicate, Child, Signal };
        Wait wait = Wait::None;
        double wakeTime = 0;
        std::uint64_t signal = 0;  // the token of the current Signal wait
        bool signalled = false;
        std::uint64_t suspendFrame = 0;
        std::function<bool()> predicate;
        Behaviour* owner = nullptr;
        std::weak_ptr<RoutineState> self;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void suspendUntil(Wait kind);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it on the awaiting routine's owner (its first step at once); the awaiting routine
    // goes on as soon as it has finished, in the same frame. Stopping the awaiting routine stops it too.
    struct Awaiter {
        Handle child;
        bool await_ready() noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// A routine in flight, shared by its owner's list and the handles given out.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    bool running = false;  // inside resume(): dropping the frame now would pull the stack from under it
    bool stopped = false;
    // A paused routine is not stepped; a time wait keeps the seconds it had left and counts them again from the
    // resume. A routine it awaits is paused with it; one that ends meanwhile lets it go on only after the resume.
    bool paused = false;
    double timeLeft = 0;
    std::weak_ptr<RoutineState> awaitedBy;  // the routine that goes on when this one finishes
    std::weak_ptr<RoutineState> awaiting;   // the routine this one waits for

    bool finished() const { return !handle || handle.done(); }
    void stop();
    void pause();
    void resume();
    void destroyFrame();
    // Runs the next step; when that ends the routine, the routine awaiting it goes on at once.
    static void step(const std::shared_ptr<RoutineState>& s);
};

// What startRoutine returns: stops, pauses or resumes one routine, says whether it still runs (a paused routine
// still runs) and whether it is paused. Outliving the routine is fine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    void stop();
    void pause();
    void resume();
    bool running() const;
    bool paused() const;

  private:
    std::weak_ptr<RoutineState> state_;
};

// Wakes a routine suspended on something the scheduler does not see. The routine goes on in the frame it is
// woken, never inside wake() itself. A waker that outlives its wait (the routine was stopped, has gone on, or
// waits on something else now) does nothing.
class RoutineWaker {
  public:
    RoutineWaker() = default;
    // Suspends the routine on a new wait. Empty (and the routine not suspended) when no behaviour runs it.
    static RoutineWaker suspend(Routine::Handle h);
    explicit operator bool() const { return !state_.expired(); }
    void wake() const;

  private:
    std::weak_ptr<RoutineState> state_;
    std::uint64_t token_ = 0;
};

struct SecondsAwaiter {
    double seconds;
    bool realTime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame; a predicate that already holds does not wait.
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time; 0 waits until the next frame.
SecondsAwaiter seconds(double s);
// Waits this many seconds of real time, which the time scale and the game pause leave alone (a toast's life).
SecondsAwaiter realSeconds(double s);
NextFrameAwaiter nextFrame();
UntilAwaiter until(std::function<bool()> predicate);

}  // namespace engine
