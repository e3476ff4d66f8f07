#pragma once
// The wheel scene the ball path recorder runs in, and a recording made headless from it.
//
// The scene is in the runs' own frame (y up, yaw clockwise seen from above, x to the right and z up the view),
// with the wheel's parts named as the recorder knows them. Outside in: the bowl's rim; the outer track, sloping
// inward, on which the ball circles at radius 17.55; the wheel's fixed base "SpinnerBase.001"; and on the
// turning wheel the rim "Circle.001", the number ring "SpinnerNumbers", the pocket floors "BallReceiver" with the
// "Dividers" between them, the pockets' inner wall "Cylinder101" and the cone "Sphere008" in the middle. The
// pockets stand where the table's wheel picture has them (TableFrame), so a run recorded here comes to rest in
// the pocket the playback expects.
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "roulette/Path.h"

namespace engine {
class Engine;
}

namespace Roulette {

class BallPhyics;
class Wheel;

namespace RecordingWheel {

inline constexpr float BALL_RADIUS = 0.4f;
// Where every run starts: on the outer track on the -x side.
inline constexpr engine::Vec3 START{-17.55f, 69.13f, -0.08f};

// The wheel's parts; the turning ones at yaw 0.
std::vector<engine::PhysicsShape> shapes();

}  // namespace RecordingWheel

struct Recording;

// The scene's objects under `table` (the frame of the runs, as the table's root is): the wheel, the ball with
// its sound source and recorder, and the physics step, all on `world`. With `pictures` the wheel and the ball
// are drawn as the table draws them.
struct RecordingScene {
    Wheel* wheel = nullptr;
    BallPhyics* recorder = nullptr;
    engine::Node* ball = nullptr;
    static RecordingScene build(engine::Node& table, engine::PhysicsWorld& world, const Recording& settings,
                                bool pictures);
};

// Runs the scene's physics once per physics step, after the wheel turned and the recorder moved the ball, and
// hands the strikes to the recorder, as a physics engine's contact callbacks would.
class PhysicsStepper : public engine::Behaviour {
  public:
    engine::PhysicsWorld* world = nullptr;
    engine::Ref<Wheel> wheel;
    engine::Ref<BallPhyics> recorder;
    void fixedUpdate() override;
};

// One recording: the wheel turning at `wheelSpeed`, the ball circling at `circling` degrees per second; gravity
// is let act on the ball (the second press of "Click") at step `release`. The recording goes on until the ball
// has lain in a pocket for `settle` seconds after its last strike, `limit` seconds at most.
struct Recording {
    float wheelSpeed = -60;
    float circling = 180;
    int release = 80;
    float settle = 1.5f;
    float limit = 16;
    engine::Vec3 start = RecordingWheel::START;

    struct Result {
        std::vector<engine::Vec3> points;
        std::vector<PathSound> sounds;
        float wheelSpeed = 0;
        int returnNumber = -1;  // -1: the ball lay in no pocket at the end
        int diamondStep = -1;   // the step of the strike that ended the circling
        Path path() const;      // the run as the table plays it
    };
    // The scene is built in `engine`, run on its clock and destroyed again.
    Result record(engine::Engine& engine) const;
};

}  // namespace Roulette
