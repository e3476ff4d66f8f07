#pragma once
// engine::MainThread: work that other threads hand to the main thread. post() may be called from any thread;
// the engine runs what was posted once per frame, in posting order, after input.
//
// A still window sleeps until something is due (engine::FramePacer): whatever another thread hands over, posted
// here or put in a queue of its own that the main thread polls (the received packets, a worker's completion),
// wakes it with wake() once it is there. post() wakes by itself.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void post(std::function<void()> work);
    // Runs everything posted so far (the engine calls this; work posted meanwhile waits for the next frame).
    static void drain();
    static std::size_t pending();
    // Drops what was posted and not yet run (an engine going away takes its scene with it).
    static void discardPending();
    // The thread that made the engine counts as the main thread.
    static bool isMainThread();
    static void markMainThread();

    // Ends the main thread's wait for the next frame at once (or the next wait, when it is not waiting): the
    // backend's event wait through the waker, a sleep through waitForWake. Any thread; call it after the work is
    // where the main thread looks for it.
    static void wake();
    // Whether wake() was called since the last takeWake(), clearing it (the engine, as a frame begins).
    static bool takeWake();
    // Whether wake() was called since the last takeWake().
    static bool woken();
    // Sleeps up to this many seconds or until woken (at once when already woken); whether it was woken.
    static bool waitForWake(double seconds);
    // What else wake() must do to end the main thread's wait (the backend's, SDL's event wait); none for none.
    // It runs under the queue's lock, so it must only signal.
    static void setWaker(std::function<void()> waker);
};

}  // namespace engine
