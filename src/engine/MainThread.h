#pragma once
// engine::MainThread: work that other threads hand to the main thread. post() may be called from any thread;
// the engine runs what was posted once per frame, in posting order, after input.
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
};

}  // namespace engine
