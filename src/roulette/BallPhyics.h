#pragma once
// The ball path recorder, a developer's tool (no table scene uses it). It sits on a ball in a physics scene of
// the wheel. The first press of "Click" starts a recording: the ball is carried round the outer track while its
// circling slowly loses speed, until it strikes the wheel's base ("SpinnerBase.001") hard enough; from then on
// physics alone moves it through the dividers and pocket floors to rest in a pocket, turning with the wheel. From
// the press on it keeps the ball's place at every physics step and a PathSound for every strike loud enough to
// be heard. Nothing ends a recording; the lists stay in memory for whoever made the scene to take.
//
// Strikes by the name of the shape struck (speed: of the two bodies against each other):
//   "Dividers" (first: the ball rides the wheel from now on, on endMat) or "Circle.001", over 5: "poly", speed/20
//   "SpinnerNumbers", "Sphere008" or "Cylinder101", over 3: "wood", speed/20
//   "BallReceiver", 3 or more: "receiver", speed/30
//   "SpinnerBase.001" while circling, 1 or more: "Diamond" at 1; the circling ends, the ball is kicked along its
//   velocity mirrored in the surface and gravity grows to 130.
// The volume recorded is the sound source's, so it is held within 0..1.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "roulette/Path.h"

namespace engine {
class AudioSource;
}

namespace Roulette {

class Wheel;

class BallPhyics : public engine::Behaviour {
  public:
    // Clips of the strike sounds; none plays nothing (the strike is recorded all the same).
    std::string diamondSound, poly, wood, receiver;
    engine::Vec3 center{0, 0, 0};
    engine::Vec3 axis{0, 1, 0};
    float rotationSpeed = 80;
    float deIncreaseRadius = 0.004f;  // taken off the circling speed at every physics step, degrees per second
    float m_rotationSpeed = 0;
    bool rotate = true;
    float Counter = 0;  // seconds recorded
    float wheelSpeed = -80;
    std::optional<engine::PhysicMaterial> beginMat, endMat;
    std::vector<engine::Vec3> lists;
    std::vector<PathSound> sounds;
    engine::Ref<Wheel> wheel;
    bool spin = false;

    // The scene's physics, whose sphere is this ball.
    engine::PhysicsWorld* world = nullptr;

    static constexpr engine::Vec3 GRAVITY{0, -9.81f, 0};
    static constexpr engine::Vec3 FALL_GRAVITY{0, -130, 0};
    static constexpr float KICK = 400;

    // The on-screen button "Click": starts a recording, or, during one, lets gravity act on the ball.
    void click();
    void doSpin();
    // A strike reported by the physics step.
    void onCollisionEnter(const engine::Contact& contact);

    void start() override;
    void fixedUpdate() override;

  private:
    engine::AudioSource* source() const;
    void strike(const std::string& clip, float volume, const char* name);
    void begin();
};

// A setting of the wheel scene's shields that nothing reads.
class SolidArc : public engine::Component {
  public:
    float shieldArea = 5;
};

}  // namespace Roulette
