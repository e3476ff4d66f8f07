#pragma once
// The six recorded ball runs as built-in constants (made by tools/roulette/make_runs.py): points as x, y, z
// triples in the wheel's frame, one per 0.02 s step, and the strike sounds as "name:volume:time" texts.

namespace Roulette {

struct RecordedRun {
    float wheelSpeed;
    float timeSpin;
    int returnNumber;
    const float* points;
    int pointCount;
    const char* const* sounds;
    int soundCount;
};

class RecordedRuns {
  public:
    static constexpr int COUNT = 6;
    // Run 1..6; none for any other number.
    static const RecordedRun* run(int num);
};

}  // namespace Roulette
