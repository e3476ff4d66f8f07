#pragma once
// The roulette wheel: while Rotate is on it turns about the vertical line through its own place by Speed degrees
// of yaw per second (negative: counter-clockwise seen from above), once per physics step. Nothing turns it off
// again: from the first spin on it keeps turning, between spins too.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Roulette {

class Wheel : public engine::Behaviour {
  public:
    bool Rotate() const { return rotate; }
    void setRotate(bool on) { rotate = on; }
    float Speed() const { return speed; }
    void setSpeed(float s) { speed = s; }

    // The yaw as recorded (clockwise seen from above), in [0, 360), and setting it with the wheel's rest tilt.
    float yaw() const;
    void setYaw(float degrees);

    // The table's root, in whose frame the wheel turns; none: its parent.
    engine::Ref<engine::Node> space;

    void fixedUpdate() override;

  private:
    const engine::Node& frame() const;
    bool rotate = false;
    float speed = -80;
};

}  // namespace Roulette
