#pragma once
// A recorded ball run and one strike sound of it. A run holds the ball's place at each 0.02 s physics step in the
// wheel's frame (y up, yaw clockwise seen from above, x to the right and z up the view), its strike sounds in time
// order ("name:volume:time"), the pocket position (in the wheel order) where the ball comes to rest when the
// wheel starts at yaw 0, its length and the wheel's speed while it was recorded.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Roulette {

class Path {
  public:
    Path() = default;
    Path(float wspeed, float tspin, int retnumber, std::optional<std::vector<engine::Vec3>> p,
         std::optional<std::vector<std::string>> s)
        : _sounds(std::move(s)),
          _points(std::move(p)),
          _returnNumber(retnumber),
          _timeSpin(tspin),
          _wheelSpeed(wspeed) {}

    float WheelSpeed() const { return _wheelSpeed; }
    float timeSpin() const { return _timeSpin; }
    int returnNumber() const { return _returnNumber; }
    // None for a run that does not exist.
    const std::optional<std::vector<engine::Vec3>>& points() const { return _points; }
    const std::optional<std::vector<std::string>>& sounds() const { return _sounds; }

  private:
    std::optional<std::vector<std::string>> _sounds;
    std::optional<std::vector<engine::Vec3>> _points;
    int _returnNumber = 0;
    float _timeSpin = 0;
    float _wheelSpeed = 0;
};

// One strike the recorder heard: its sound's name, volume 0..1 and time since the start of the run.
struct PathSound {
    PathSound(std::string au, float v, float t) : name(std::move(au)), vol(v), time(t) {}
    std::string name;
    float vol;
    float time;
    // "name:volume:time" in double quotes, numbers with 7 significant digits.
    std::string ToString() const;
    // A number as the run texts write it: 7 significant digits, trailing zeros dropped.
    static std::string number(float v);
};

class StaticPath {
  public:
    // Runs 1 .. count-1 are drawn for a spin.
    static inline int count = 4;
    // A new run for 1..6; for any other number a run with no points and no sounds.
    static Path getPath(int num);
};

}  // namespace Roulette
