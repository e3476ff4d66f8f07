/*
 * Draws uniform numbers from one shared Mersenne Twister, seeded from the random device at first
 * use; seed() restarts it from a known state.
 */
#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
}  // namespace

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, so range(1, 7) draws 1 to 6.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(generator());
}

float Random::value() {
    return range(0.0f, 1.0f);
}

void Random::seed(std::uint32_t s) {
    generator().seed(s);
}

}  // namespace engine
