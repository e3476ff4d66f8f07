#pragma once
// A call after some seconds of game time that nothing but its own time ends: no tween cancel (a scene change
// cancels every tween) and no scene going away drops it. The table core uses it for what must happen whatever
// the screen does meanwhile: reopening the packet gate, a model's step for later when it has no scene. Main thread
// only.
#include <functional>

class TableTimer {
  public:
    static void after(float seconds, std::function<void()> call);
    // The calls still waiting.
    static int pending();
    // Drops every waiting call (a test's start).
    static void dropAll();
};
