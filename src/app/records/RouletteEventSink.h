#pragma once
// What the roulette table hears from the service channel: the spin result, the round end and gold added. The
// roulette scene sets the callbacks when it starts; the service router calls them. Main thread.
#include <functional>

namespace Roulette {

class EventSink {
  public:
    // result, round id, gold
    static inline std::function<void(int, int, int)> onSpin;
    static inline std::function<void(int)> onFinish;
    static inline std::function<void(int)> onAMFinish;
};

}  // namespace Roulette
