#pragma once
// The roulette ball. A spin replays one of the recorded runs (drawn from 1 .. StaticPath::count - 1) with its
// strike sounds, and first turns the wheel so that the pocket where the recorded ball comes to rest carries the
// server's number: the wheel starts at yaw b x 360/37, b = (position of the number in the wheel order - the
// run's return number) mod 37, and turns at the run's speed. The path runs in the table's frame (the ball hangs
// under the table's root while it runs), so a camera move meanwhile carries it along. When the path ends the
// ball hangs on the wheel, turns with it, and onCamForward is raised.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
}

namespace Roulette {

class Path;
class Wheel;

class Ball : public engine::Behaviour {
  public:
    struct soundDict {
        std::string name;
        std::string audio;  // the clip
    };

    engine::Ref<Wheel> wheel;
    std::vector<soundDict> dicts;
    // The table's root: the frame of the runs while the ball moves.
    engine::Ref<engine::Node> space;

    void spin(int result);
    // The spin with run `run` (1..6) in place of a drawn one.
    void spinRun(int result, int run);
    // The spin over a given run.
    void play(int result, const Path& path);
    void complete();
    // The clip of the first entry named exactly `sname`; empty when none.
    std::string findSound(const std::string& sname) const;
    engine::Routine PlaySound(float t, std::string n, float v);

    // The run last played (1..count-1) and the wheel offset it used, for the table's log and tests.
    int lastRun() const { return lastRun_; }

    void update() override;

  private:
    engine::AudioSource* source() const;
    int lastRun_ = 0;
};

}  // namespace Roulette
