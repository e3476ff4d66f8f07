/*
 * Builds the wheel out of boxes for the physics engine, sets up the objects that record a ball run
 * on it, and makes such a recording without pictures. shapes() gives the collision parts,
 * RecordingScene::build joins them with the wheel, the ball, the recorder and a stepper on one
 * shared world, and PhysicsStepper moves that world and passes contacts to the recorder. record()
 * drives the whole from press to rest and works out the winning pocket; Result::path() turns the
 * outcome into what the table plays.
 */
#include "roulette/RecordingWheel.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/AudioSource.h"
#include "roulette/BallPhyics.h"
#include "roulette/RouletteTable.h"
#include "roulette/TableFrame.h"
#include "roulette/Wheel.h"

namespace Roulette {

namespace {

constexpr float DEG = 3.14159265f / 180.0f;
namespace TF = TableFrame;

const engine::PhysicMaterial TRACK{0.1f, 0.05f};
const engine::PhysicMaterial WOOD{0.45f, 0.12f};
const engine::PhysicMaterial METAL{0.6f, 0.1f};
const engine::PhysicMaterial FELT{0.15f, 0.3f};
// The ball's: lively and slippery on the track, dull once it is among the pockets.
const engine::PhysicMaterial BALL_BEGIN{0.1f, 0.05f};
const engine::PhysicMaterial BALL_END{0.1f, 0.3f};

// A ring of `count` flat boxes whose upper faces run, in every radial section, from (r0, y0) to (r1, y1); the
// first is centred at the clockwise azimuth `phase` from +z. Their faces turn towards the side that is on the
// left going from the first point to the second.
void ring(std::vector<engine::PhysicsShape>& out, const char* name, int count, float r0, float y0, float r1, float y1,
          float thickness, bool turning, engine::PhysicMaterial material, float phase = 0, float width = 0) {
    // For the track, from (15.9, 68.03) to (18.05, 68.88), this gives a slope of about 21.6
    // degrees and a length of about 2.31.
    const float slope = std::atan2(y1 - y0, r1 - r0);
    const float length = std::hypot(r1 - r0, y1 - y0);
    // The given line is the box's upper face, so the centre lies half a thickness behind it. The
    // rim runs straight up at 18.0 with thickness 0.6: its centre lands at 18.3 and its face looks
    // inward. A line running down, as for "Cylinder101", faces outward instead.
    const float rm = (r0 + r1) / 2 + std::sin(slope) * thickness / 2;
    const float ym = (y0 + y1) / 2 - std::cos(slope) * thickness / 2;
    // Without a given width each box takes its share of the larger circumference plus 4 percent,
    // so that neighbours overlap and leave no gap: 72 boxes at 18.05 are about 1.64 wide. A ring
    // of one box must pass a width, or the box would be as wide as the whole circumference.
    const float across = width > 0 ? width : 2 * 3.14159265f * std::max(r0, r1) / count * 1.04f;
    for (int i = 0; i < count; ++i) {
        const float az = phase + static_cast<float>(i) * 360.0f / static_cast<float>(count);
        engine::PhysicsShape s;
        s.name = name;
        s.centre = {rm * std::sin(az * DEG), ym, rm * std::cos(az * DEG)};
        // The tilt about z is applied first, then the turn about y. The box's own x axis starts at
        // azimuth 90, so turning it by az - 90 points it outward along the box's azimuth.
        s.rotation = engine::Quat::axisAngle({0, 1, 0}, az - 90) * engine::Quat::axisAngle({0, 0, 1}, slope / DEG);
        // The extra 0.02 at both ends makes rings that share an edge overlap slightly.
        s.halfExtents = {length / 2 + 0.02f, thickness / 2, across / 2};
        s.material = material;
        s.turning = turning;
        out.push_back(s);
    }
}

}  // namespace

std::vector<engine::PhysicsShape> RecordingWheel::shapes() {
    std::vector<engine::PhysicsShape> s;
    // Pocket heights are given for the ball's centre; the surface it lies on is one ball radius
    // lower.
    const float floor = TF::POCKET_HEIGHT - BALL_RADIUS;
    ring(s, "Rim", 72, 18.0f, 68.6f, 18.0f, 72.6f, 0.6f, false, WOOD);
    // A glass cover over the bowl keeps a hard-kicked ball in it.
    engine::PhysicsShape cover;
    cover.name = "Cover";
    // The lower face is at 72.36, below the rim's top at 72.6, so no slit is left between the two.
    cover.centre = {0, 72.36f + 0.5f, 0};
    cover.halfExtents = {20, 0.5f, 20};
    cover.material = WOOD;
    s.push_back(cover);
    ring(s, "Track", 72, 15.9f, 68.03f, 18.05f, 68.88f, 0.5f, false, TRACK);
    // A step down from the track's inner edge: the ball leaving the track strikes it.
    ring(s, "SpinnerBase.001", 72, 14.9f, 67.35f, 15.95f, 67.7f, 0.5f, false, METAL);
    // From here on the parts are marked as turning and move with the world's turntable; those
    // above stand still.
    ring(s, "Circle.001", 74, 13.9f, 67.05f, 14.9f, 67.3f, 0.4f, true, METAL);
    ring(s, "SpinnerNumbers", 74, 12.2f, floor + 0.34f, 13.9f, 67.05f, 0.4f, true, WOOD);
    // A pocket floor under each pocket and a divider on each side of it.
    const float pocket0 = TF::POCKET0_AZIMUTH;
    for (int k = 0; k < 37; ++k) {
        // Azimuths count clockwise and fall as k grows, so the pockets follow one another
        // counter-clockwise. The divider sits half a pocket further clockwise.
        const float at = pocket0 - static_cast<float>(k) * TF::POCKET_DEGREES;
        // Sloping a little inward, so that the ball comes to rest against the inner wall.
        ring(s, "BallReceiver", 1, 11.0f, floor - 0.21f, 12.25f, floor + 0.34f, 0.4f, true, FELT, at, 2.1f);
        // The top is at floor + 0.6 and the thickness 0.95, so the divider reaches down to floor -
        // 0.35, below the lowest edge of the pocket floor at floor - 0.21. The ball cannot slip
        // under it.
        ring(s, "Dividers", 1, 11.0f, floor + 0.6f, 12.25f, floor + 0.6f, 0.95f, true, METAL,
             at + TF::POCKET_DEGREES / 2, 0.12f);
    }
    ring(s, "Cylinder101", 37, 11.0f, 67.5f, 11.0f, floor - 0.1f, 0.4f, true, WOOD);
    ring(s, "Sphere008", 24, 1.0f, 69.6f, 11.05f, 67.5f, 0.6f, true, WOOD);
    return s;
}

void PhysicsStepper::fixedUpdate() {
    if (!world) return;
    if (wheel) {
        // The turntable takes its yaw and speed from the wheel before the step, so that contacts
        // meet the turning parts where the wheel shows them. A wheel that is not rotating counts
        // as speed 0, whatever its Speed() says.
        world->turntableYaw = wheel->yaw();
        world->turntableSpeed = wheel->Rotate() ? wheel->Speed() : 0;
    }
    // Set ahead of step(), so that strikes found during this step already reach the recorder.
    world->onContact = [this](const engine::Contact& c) {
        if (recorder) recorder->onCollisionEnter(c);
    };
    world->step(static_cast<float>(engine::Time::fixedDeltaTime()));
}

Path Recording::Result::path() const {
    std::vector<std::string> texts;
    for (const PathSound& s : sounds) {
        std::string t = s.ToString();
        // The first and the last character of the sound's text are dropped; what lies between them
        // goes into the path.
        texts.push_back(t.substr(1, t.size() - 2));
    }
    // The spin time follows from the number of points at 0.02 s each: 500 points make 10 s.
    return Path(wheelSpeed, static_cast<float>(points.size()) * 0.02f, returnNumber, points, texts);
}

RecordingScene RecordingScene::build(engine::Node& table, engine::PhysicsWorld& world, const Recording& settings,
                                     bool pictures) {
    world.shapes = RecordingWheel::shapes();
    world.body.position = settings.start;
    world.body.radius = RecordingWheel::BALL_RADIUS;
    world.body.useGravity = false;  // the ball circles on the track until the second press

    RecordingScene scene;
    const engine::Vec3 wheelAt{0, TF::POCKET_HEIGHT, 0};
    engine::Node& wheelNode = pictures ? RouletteTable::flatPicture(table, "Wheel", wheelAt, {32, 32}, "roulette_wheel")
                                       : table.addChild("Wheel");
    // Needed for the plain node without a picture; for the drawn one it repeats the position
    // already given.
    wheelNode.transform().setLocalPosition(wheelAt);
    scene.wheel = &wheelNode.add<Wheel>();
    scene.wheel->space = engine::Ref<engine::Node>(table);
    scene.wheel->setYaw(0);
    engine::Node& ballNode =
        pictures ? RouletteTable::ballPicture(table, TF::fromRecorded(settings.start)) : table.addChild("Ball");
    scene.ball = &ballNode;
    ballNode.add<engine::AudioSource>().setClip("roulette_round");
    BallPhyics& recorder = ballNode.add<BallPhyics>();
    scene.recorder = &recorder;
    recorder.world = &world;
    recorder.wheel = engine::Ref<Wheel>(*scene.wheel);
    recorder.rotationSpeed = settings.circling;
    recorder.wheelSpeed = settings.wheelSpeed;
    recorder.beginMat = BALL_BEGIN;
    recorder.endMat = BALL_END;
    recorder.diamondSound = "roulette_diamond";
    recorder.poly = "roulette_poly";
    recorder.wood = "roulette_wood";
    recorder.receiver = "roulette_receiver";
    PhysicsStepper& stepper = table.add<PhysicsStepper>();
    stepper.world = &world;
    stepper.wheel = engine::Ref<Wheel>(*scene.wheel);
    stepper.recorder = engine::Ref<BallPhyics>(recorder);
    return scene;
}

// Plays one run from the first press to the ball's rest. The world is a local of this call, and
// the scene built on it is taken down before the call returns.
Recording::Result Recording::record(engine::Engine& engine) const {
    engine::PhysicsWorld world;
    engine::Node& root = engine::Node::create("RecordingScene");
    const RecordingScene scene = RecordingScene::build(root, world, *this, false);
    BallPhyics& recorder = *scene.recorder;
    engine.frames(1, 0);

    recorder.click();
    // The default limit of 16 s allows 800 steps.
    const int last = static_cast<int>(limit / 0.02f);
    int quiet = 0;  // steps since the last strike with the ball lying in a pocket
    std::size_t heard = 0;
    for (int step = 1; step <= last; ++step) {
        if (step == release) recorder.click();
        engine.frames(1, engine::Time::FIXED_DELTA);
        const engine::Vec3 p = world.body.position;
        const float r = std::hypot(p.x, p.z);
        // The ball counts as lying when the recorder no longer circles it, the turning wheel
        // carries it, it hardly moves, and it is within the pockets' ring and height. The height
        // test rules out a ball resting on top of a divider or the number ring.
        const bool lying = !recorder.rotate && world.body.carried && world.body.velocity.length() < 0.3f && r > 10.9f &&
                           r < 11.95f && p.y < TF::POCKET_HEIGHT + 0.1f;
        // A new sound or a moment of not lying starts the count afresh. With settle at 1.5 s, 75
        // quiet steps in a row end the run.
        quiet = lying && recorder.sounds.size() == heard ? quiet + 1 : 0;
        heard = recorder.sounds.size();
        if (quiet * 0.02f >= settle) break;
    }

    Result out;
    out.wheelSpeed = wheelSpeed;
    out.points = recorder.lists;
    out.sounds = recorder.sounds;
    for (const PathSound& s : out.sounds)
        if (s.name == "Diamond") {
            // Rounding to the nearest step absorbs the float error of the division: a strike at
            // 3.1 s gives step 155. The loop stops at the first "Diamond", so later ones don't
            // count.
            out.diamondStep = static_cast<int>(std::lround(s.time / 0.02f));
            break;
        }
    if (!out.points.empty()) {
        const engine::Vec3 end = out.points.back();
        // The first point belongs to yaw 0, hence the minus one: at -60 degrees per second, 501
        // points end at yaw -600.
        const float yaw = wheelSpeed * 0.02f * static_cast<float>(out.points.size() - 1);
        const int k = TF::pocketNear(TF::fromRecorded(end), yaw);
        const engine::Vec3 pocket = TF::pocketAt(k, yaw);
        const engine::Vec3 d = TF::fromRecorded(end) - pocket;
        // The nearest pocket counts only if the ball is closer to its centre, seen from above,
        // than half the arc between two pockets. Otherwise returnNumber stays -1.
        if (std::hypot(d.x, d.z) < TF::POCKET_RADIUS * TF::POCKET_DEGREES * DEG / 2) out.returnNumber = k;
    }
    // The nodes go, and one more frame runs, while `world` still exists, because the stepper and
    // the recorder point to it.
    root.destroy();
    engine.frames(1, 0);
    return out;
}

}  // namespace Roulette
