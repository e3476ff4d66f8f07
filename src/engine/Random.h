#pragma once
// engine::Random: uniform numbers for game code on the main thread. Tests seed it to replay a run.
#include <cstdint>

namespace engine {

class Random {
  public:
    // An integer in [min, maxExclusive); min when the range is empty.
    static int range(int min, int maxExclusive);
    // A real in [min, max].
    static float range(float min, float max);
    // A real in [0, 1].
    static float value();
    static void seed(std::uint32_t s);
};

}  // namespace engine
