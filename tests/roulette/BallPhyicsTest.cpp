/*
 * Drives a ball recorder with hand-made contacts and a manually advanced clock, and checks the
 * sounds, positions and body state it leaves behind. The fixture wires wheel, ball, audio source
 * and recorder together, then runs a zero-length frame so that start-up work is done before a test
 * acts. Strikes reach the recorder by a direct call, or through a script that a behaviour on the
 * ball replays as the steps pass. The tests set and read the physics world's fields directly.
 */
#include "roulette/BallPhyics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/AudioSource.h"
#include "roulette/Wheel.h"

namespace {

using namespace Roulette;
using engine::Contact;
using engine::Vec3;

// Hands the recorder the strikes of a script after the physics step of the step they are set at, where the
// physics engine's contact callbacks would come.
class ScriptedContacts : public engine::Behaviour {
  public:
    BallPhyics* ball = nullptr;
    std::multimap<int, Contact> script;  // by step, counted from 1
    int steps = 0;
    // Steps count from the fixture's start, not from click(), so a script set later must allow for
    // the steps already run. Strikes with the same step number arrive in the order they were
    // listed.
    void fixedUpdate() override {
        ++steps;
        auto [from, to] = script.equal_range(steps);
        for (auto it = from; it != to; ++it) ball->onCollisionEnter(it->second);
    }
};

// The ball comes straight down at the given speed; a tilted normal changes the direction of the
// bounce but not that speed.
Contact hit(const char* name, float speed, Vec3 normal = {0, 1, 0}) {
    return {name, {}, normal, {0, -speed, 0}};
}

// The two materials differ in both values, so a check of either one tells which was applied.
const engine::PhysicMaterial BEGIN{0.1f, 0.2f}, END{0.3f, 0.6f};

// The wheel of the recording scene and the ball on its outer track, on the manual clock.
class BallPhyicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wheelNode = &engine::Node::create("Wheel");
        wheelNode->transform().setLocalPosition({0, 66.75f, 0});
        wheel = &wheelNode->add<Wheel>();
        ballNode = &engine::Node::create("Ball");
        source = &ballNode->add<engine::AudioSource>();
        source->setClip("rolling");
        world.body.position = {-17.55f, 69.13f, 0};
        recorder = &ballNode->add<BallPhyics>();
        recorder->world = &world;
        recorder->wheel = engine::Ref<Wheel>(*wheel);
        recorder->rotationSpeed = 180;
        recorder->diamondSound = "c_diamond";
        recorder->poly = "c_poly";
        recorder->wood = "c_wood";
        recorder->receiver = "c_receiver";
        recorder->beginMat = BEGIN;
        recorder->endMat = END;
        recorder->wheelSpeed = -60;
        feed = &ballNode->add<ScriptedContacts>();
        feed->ball = recorder;
        // Must come after the fields are set: the wheel takes over wheelSpeed at the start. The
        // zero delta lets this happen without using up a physics step.
        engine->frames(1, 0);
    }
    // A frame as long as the fixed delta runs one physics step, so n here matches the script's
    // step numbers.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->frames(1, engine::Time::FIXED_DELTA);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const PathSound& s : recorder->sounds) out.push_back(s.ToString());
        return out;
    }
    // Degrees about the vertical axis, from +z towards +x. The result jumps from 180 to -180,
    // which callers taking differences must undo.
    static float azimuth(Vec3 p) { return std::atan2(p.x, p.z) * 180 / 3.14159265f; }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::PhysicsWorld world;
    engine::Node *wheelNode = nullptr, *ballNode = nullptr;
    Wheel* wheel = nullptr;
    engine::AudioSource* source = nullptr;
    BallPhyics* recorder = nullptr;
    ScriptedContacts* feed = nullptr;
};

TEST_F(BallPhyicsTest, StrikesAreHeardAndRecordedByTheNameOfWhatWasStruck) {
    struct Case {
        const char* name;
        float speed;
        const char* recorded;  // the PathSound text; empty: none
        const char* clip;
    };
    // Volume is speed / 20 for poly and wood and speed / 30 for the receiver, capped at 1: 12
    // gives 0.6, 40 gives 1. The rows on either side of a threshold pin it down: dividers are
    // silent at 5, the receiver is heard from 3. The last number is the time, 0 because no
    // recording runs.
    const Case cases[] = {
        {"Dividers", 4, "", ""},
        {"Dividers", 5, "", ""},
        {"Dividers", 6, "\"poly:0.3:0\"", "c_poly"},
        {"Dividers", 30, "\"poly:1:0\"", "c_poly"},
        {"Circle.001", 12, "\"poly:0.6:0\"", "c_poly"},
        {"SpinnerNumbers", 3, "", ""},
        {"SpinnerNumbers", 3.5f, "\"wood:0.175:0\"", "c_wood"},
        {"Sphere008", 10, "\"wood:0.5:0\"", "c_wood"},
        {"Cylinder101", 40, "\"wood:1:0\"", "c_wood"},
        {"BallReceiver", 2.9f, "", ""},
        {"BallReceiver", 3, "\"receiver:0.1:0\"", "c_receiver"},
        {"BallReceiver", 5.231892f, "\"receiver:0.1743964:0\"", "c_receiver"},
        {"SpinnerBase.001", 0.5f, "", ""},
        {"Track", 50, "", ""},
    };
    for (const Case& c : cases) {
        recorder->sounds.clear();
        source->stop();
        // Put back for each row, so that a clip left by the row before cannot satisfy the check.
        source->setClip("rolling");
        recorder->onCollisionEnter(hit(c.name, c.speed));
        std::vector<std::string> want;
        if (*c.recorded) want.push_back(c.recorded);
        EXPECT_EQ(texts(), want) << c.name << " at " << c.speed;
        EXPECT_EQ(source->isPlaying(), *c.clip != 0) << c.name;
        if (*c.clip) {
            EXPECT_EQ(source->clip(), c.clip);
            EXPECT_FALSE(source->loop());
        }
        EXPECT_TRUE(recorder->rotate) << "only the base ends the circling";
    }
}

TEST_F(BallPhyicsTest, TheFirstTouchOfTheDividersPutsTheBallOnTheWheelWithTheEndMaterial) {
    recorder->click();
    EXPECT_EQ(world.body.material.bounciness, BEGIN.bounciness);
    world.turntableSpeed = -80;
    // Speed 4 is too soft to be recorded, which shows that the move to the wheel does not depend
    // on a sound.
    recorder->onCollisionEnter(hit("Dividers", 4));
    EXPECT_TRUE(world.body.carried);
    EXPECT_EQ(ballNode->parent(), wheelNode);
    EXPECT_EQ(world.body.material.friction, END.friction);
    EXPECT_TRUE(recorder->sounds.empty());
}

TEST_F(BallPhyicsTest, AScriptedRunCirclesUntilTheBaseIsStruckAndRecordsItsStrikesInTime) {
    feed->script = {
        {100, hit("SpinnerBase.001", 0.5f)},  // too soft: the circling goes on
        {168, hit("SpinnerBase.001", 2, {0.6f, 0.8f, 0})},
        {170, hit("SpinnerBase.001", 4)},  // after the first accepted one: nothing
        {171, hit("Circle.001", 8.4f)},
        {176, hit("Dividers", 12.2f)},
        {176, hit("SpinnerNumbers", 6.1f)},
        {190, hit("Dividers", 3)},
        {205, hit("BallReceiver", 7.5f)},
        {261, hit("BallReceiver", 5.231892f)},
    };
    // Same velocity as the strike at step 168, which the expected bounce is worked out from.
    world.body.velocity = {0, -2, 0};
    recorder->click();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(wheel->Rotate());
    EXPECT_FALSE(world.body.isKinematic);
    steps(168);
    EXPECT_FALSE(recorder->rotate);
    EXPECT_EQ(world.gravity, BallPhyics::FALL_GRAVITY);
    // The velocity mirrored in the base's surface, times 400 and the speed of the strike.
    const Vec3 mirrored{1.92f, 0.56f, 0};
    // With v = (0, -2, 0) and n = (0.6, 0.8, 0), v·n is -1.6, and v + 3.2n gives (1.92, 0.56, 0).
    // The factor 800 is 400 times the full speed 2, not the 1.6 along the normal.
    EXPECT_NEAR(world.body.force.x, mirrored.x * 800, 0.01f);
    EXPECT_NEAR(world.body.force.y, mirrored.y * 800, 0.01f);
    EXPECT_EQ(source->clip(), "c_diamond");
    steps(326 - 168);

    // The clock already includes the step of the strike: step 168 gives 168 * 0.02, about 3.36.
    // Both strikes of step 176 carry the same time, and the divider touch at speed 3 leaves no
    // entry.
    EXPECT_EQ(texts(), (std::vector<std::string>{"\"Diamond:1:3.359998\"", "\"poly:0.42:3.419997\"",
                                                 "\"poly:0.61:3.519997\"", "\"wood:0.305:3.519997\"",
                                                 "\"receiver:0.25:4.099997\"", "\"receiver:0.1743964:5.219996\""}));
    // One position per step, still being added after the circling has ended.
    ASSERT_EQ(recorder->lists.size(), 326u);
    float clock = 0;
    // Added step by step because the comparison is exact, and a single multiplication could round
    // differently.
    for (int k = 0; k < 326; ++k) clock += 0.02f;
    EXPECT_EQ(recorder->Counter, clock) << "0.02 added up in single precision";
    // Clockwise round the wheel's axis, slowing by 0.004 degrees per second each step, until the strike.
    for (int k = 1; k < 168; ++k) {
        float turn = azimuth(recorder->lists[k]) - azimuth(recorder->lists[k - 1]);
        // Undoes the jump at 180: going from 179 to -178 reads as -357 and becomes 3.
        if (turn < -180) turn += 360;
        // For k = 1 the turn is 179.996 * 0.02, about 3.6 degrees.
        EXPECT_NEAR(turn, (180 - 0.004f * k) * 0.02f, 1e-3f) << k;
        EXPECT_NEAR(std::hypot(recorder->lists[k].x, recorder->lists[k].z), 17.55f, 1e-3f);
    }
    // With no physics step in the script the ball stays where the circling left it.
    EXPECT_EQ(recorder->lists[200], recorder->lists[168]);
}

TEST_F(BallPhyicsTest, PressesAndDoSpinLeaveARecordingRunning) {
    EXPECT_EQ(wheel->Speed(), -60) << "the wheel gets the recorder's speed when the scene starts";
    recorder->click();
    steps(10);
    world.body.useGravity = false;
    recorder->click();  // the second press only lets gravity act
    EXPECT_TRUE(world.body.useGravity);
    steps(10);
    EXPECT_EQ(recorder->lists.size(), 20u);
    // Both runs of ten steps count: 180 - 0.08 = 179.92, so the second press did not reset the
    // speed.
    EXPECT_NEAR(recorder->m_rotationSpeed, 180 - 20 * 0.004f, 1e-3f);

    // Step 21 is the first of the next five, as twenty have already run.
    feed->script = {{21, hit("SpinnerBase.001", 3)}};
    steps(5);
    EXPECT_FALSE(recorder->rotate);
    recorder->doSpin();  // circling again at the start speed, the lists and the clock kept
    EXPECT_TRUE(recorder->rotate);
    EXPECT_EQ(recorder->m_rotationSpeed, 180);
    // The accepted base strike had switched to the fall gravity; doSpin() switches back.
    EXPECT_EQ(world.gravity, BallPhyics::GRAVITY);
    EXPECT_EQ(recorder->lists.size(), 25u);
    // 25 steps of 0.02 make 0.5, including those after the strike.
    EXPECT_NEAR(recorder->Counter, 0.5f, 1e-5f);
    EXPECT_EQ(recorder->sounds.size(), 1u);
}

TEST_F(BallPhyicsTest, IdleTheBallIsNotRecordedAndSolidArcHoldsItsSetting) {
    steps(5);
    EXPECT_TRUE(recorder->lists.empty());
    EXPECT_EQ(recorder->Counter, 0);
    // Without a click the speed starts at 0 and still loses 0.004 a step, reaching -0.02 after
    // five.
    EXPECT_NEAR(recorder->m_rotationSpeed, -5 * 0.004f, 1e-6f) << "the circling runs from the start at 0 less the "
                                                                  "decrements";
    EXPECT_EQ(ballNode->add<SolidArc>().shieldArea, 5);
}

}  // namespace
