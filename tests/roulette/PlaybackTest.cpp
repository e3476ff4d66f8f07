/*
 * Plays ball runs on a headless engine and checks where the ball comes to rest, when its strikes
 * sound, and that neither the camera nor the drawn wheel departs from the table's frame. SetUp
 * links the ball to the wheel and both to the table, and counts the forward event that marks a
 * finished run. A test starts a run with spinRun or play, advances in fixed physics steps, then
 * reads the ball's position in the table's frame together with the wheel's yaw, since the pockets
 * turn with the wheel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/records/RouletteEventSink.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Image.h"
#include "roulette/Ball.h"
#include "roulette/CameraRig.h"
#include "roulette/Manage.h"
#include "roulette/Path.h"
#include "roulette/RecordingWheel.h"
#include "roulette/TableFrame.h"
#include "roulette/Wheel.h"

namespace {

using namespace Roulette;
namespace TF = Roulette::TableFrame;

// The wheel and the ball of the table under its camera, as the scene makes them.
class PlaybackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = &engine::Node::create("Camera");
        table = &camera->addChild("Table");
        rig = &camera->add<CameraRig>();
        rig->table = engine::Ref<engine::Node>(*table);
        rig->apply(CameraRig::WHOLE);
        animator = &camera->add<engine::Animator>();
        rig->addClips(*animator);
        wheelNode = &table->addChild("Wheel");
        wheelNode->transform().setSize({32, 32});
        wheelNode->transform().setLocalPosition({0, TF::POCKET_HEIGHT, 0});
        wheelNode->add<engine::Image>().setSprite("roulette_wheel");
        wheel = &wheelNode->add<Wheel>();
        wheel->space = engine::Ref<engine::Node>(*table);
        wheel->setYaw(0);
        ballNode = &table->addChild("Ball");
        source = &ballNode->add<engine::AudioSource>();
        ball = &ballNode->add<Ball>();
        ball->wheel = engine::Ref<Wheel>(*wheel);
        ball->space = engine::Ref<engine::Node>(*table);
        // The keys are the strike names a run's sounds carry, plus round for the rolling loop that
        // plays from the start of a spin.
        ball->dicts = {{"round", "r_round"},
                       {"Diamond", "r_diamond"},
                       {"poly", "r_poly"},
                       {"wood", "r_wood"},
                       {"receiver", "r_receiver"}};
        forward = EventSink::onCamForward.add([this] { ++forwards; });
        engine->frames(1, engine::Time::FIXED_DELTA);
    }
    // The sound switch and the event outlive a test, so the switch is put back on, and the
    // handler, which captures this fixture, is removed before the engine goes.
    void TearDown() override {
        Manage::enableSound = true;
        forward.reset();
        engine.reset();
    }
    void run(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }
    engine::HeadlessAudio& audio() { return engine->headless()->headlessAudio(); }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Node *camera = nullptr, *table = nullptr, *wheelNode = nullptr, *ballNode = nullptr;
    CameraRig* rig = nullptr;
    engine::Animator* animator = nullptr;
    Wheel* wheel = nullptr;
    Ball* ball = nullptr;
    engine::AudioSource* source = nullptr;
    engine::Subscription forward;
    int forwards = 0;
};

TEST_F(PlaybackTest, EveryRunBringsTheBallToRestInTheServersPocket) {
    for (int run = 1; run <= 6; ++run) {
        const float length = StaticPath::getPath(run).timeSpin();
        for (int number = 0; number <= 36; ++number) {
            forwards = 0;
            ball->spinRun(number, run);
            // this-> is needed because the loop variable run hides the method. The extra 0.1 s,
            // five steps, takes the show past the end of the run.
            this->run(length + 0.1);
            ASSERT_EQ(forwards, 1) << "run " << run << " number " << number;
            ASSERT_EQ(ballNode->parent(), wheelNode) << "the ball rests on the wheel";
            const engine::Vec3 at = ballNode->transform().positionIn(*table);
            // pocketNear gives a pocket's index on the wheel as turned by the yaw, and WHEEL_ORDER
            // turns that index into the number.
            EXPECT_EQ(TF::WHEEL_ORDER[static_cast<std::size_t>(TF::pocketNear(at, wheel->yaw()))], number)
                << "run " << run << " number " << number;
            // And it stays there as the wheel goes on turning.
            this->run(1.0);
            // The ball now hangs under the wheel's node and is carried round with it; left
            // standing on the table, it would come to read as another pocket.
            EXPECT_EQ(TF::WHEEL_ORDER[static_cast<std::size_t>(
                          TF::pocketNear(ballNode->transform().positionIn(*table), wheel->yaw()))],
                      number);
        }
    }
}

// A run recorded by the ball path recorder in its wheel scene, with the physics step, plays back as the
// built-in ones do: it has the shape every run has, and the ball comes to rest in the server's pocket.
TEST_F(PlaybackTest, ARunRecordedInTheWheelSceneHasARunsShapeAndLandsInEveryPocket) {
    for (float speed : {-80.0f, -60.0f}) {
        Recording rec;
        rec.wheelSpeed = speed;
        rec.release = 60;
        const Recording::Result r = rec.record(*engine);
        ASSERT_GE(r.returnNumber, 0) << "the ball lies in a pocket at the end";
        ASSERT_GT(r.diamondStep, rec.release) << "the base strike ends the circling after the ball falls";
        ASSERT_FALSE(r.sounds.empty());
        EXPECT_EQ(r.sounds.front().ToString(), "\"Diamond:1:" + PathSound::number(r.sounds.front().time) + "\"");
        float clock = 0;
        int step = 0;
        for (const PathSound& s : r.sounds) {  // in time order, each at a step of the recorder's clock
            while (clock < s.time) clock += 0.02f, ++step;
            // Exact equality holds because clock repeats the recorder's single-precision
            // additions; a product with 0.02 could differ in the last digits.
            EXPECT_EQ(s.time, clock) << s.ToString();
            EXPECT_GE(s.vol, 0);
            EXPECT_LE(s.vol, 1);
        }
        EXPECT_GT(r.points.size() * 0.02f - r.sounds.back().time, rec.settle - 0.05f) << "it lies a while at the end";
        for (std::size_t k = 1; k < static_cast<std::size_t>(rec.release); ++k) {  // circling on the track
            EXPECT_NEAR(std::hypot(r.points[k].x, r.points[k].z), 17.55f, 0.02f) << k;
            // 3.6 degrees a step on a radius of 17.55 is an arc of about 1.103. The straight
            // distance measured here is some 0.0002 shorter, well within the tolerance.
            EXPECT_NEAR((r.points[k] - r.points[k - 1]).length(), 17.55f * 3.6f * 3.14159265f / 180, 0.02f) << k;
        }
        for (const engine::Vec3& p : r.points) {
            EXPECT_LE(std::hypot(p.x, p.z), 18.0f);
            EXPECT_GE(p.y, 66.3f);
        }

        const Path path = r.path();
        EXPECT_EQ(path.WheelSpeed(), speed);
        EXPECT_EQ(path.timeSpin(), static_cast<float>(r.points.size()) * 0.02f);
        for (int number : {0, 17, 26, 32}) {
            forwards = 0;
            // play takes the path itself, where spinRun takes a run's number, so a recording
            // outside the built-in runs can be played.
            ball->play(number, path);
            this->run(path.timeSpin() + 0.1);
            ASSERT_EQ(forwards, 1);
            const engine::Vec3 at = ballNode->transform().positionIn(*table);
            EXPECT_EQ(TF::WHEEL_ORDER[static_cast<std::size_t>(TF::pocketNear(at, wheel->yaw()))], number)
                << speed << " " << number;
        }
    }
}

TEST_F(PlaybackTest, TheWheelStartsAtTheOffsetOfTheNumber) {
    struct Case {
        int run, number;
        float yaw;
    };
    // The path of a run is fixed, so the wheel is turned beforehand by whole pockets of 360/37
    // degrees to bring the wanted number under its end: 87.567566 is 9 pockets, 272.43243 is 28.
    // Run 1 reaches 17, and run 2 reaches 6, with no offset.
    const Case cases[] = {{1, 17, 0}, {1, 26, 87.567566f}, {3, 0, 272.43243f}, {2, 6, 0}};
    for (const Case& c : cases) {
        ball->spinRun(c.number, c.run);
        EXPECT_NEAR(wheel->yaw(), std::fmod(c.yaw, 360.0f), 2e-3f) << c.run << "/" << c.number;
        EXPECT_TRUE(wheel->Rotate());
        EXPECT_EQ(wheel->Speed(), StaticPath::getPath(c.run).WheelSpeed());
        // The ball's run is a tween on its node; cancelling it keeps it out of the next case.
        engine::Tween::cancel(*ballNode);
    }
    // One physics step later the wheel has turned by speed x 0.02 (counter-clockwise for a negative speed).
    ball->spinRun(26, 1);
    engine->frames(1, engine::Time::FIXED_DELTA);
    EXPECT_NEAR(wheel->yaw(), 87.567566f - 80 * 0.02f, 2e-3f);
}

TEST_F(PlaybackTest, StrikeSoundsPlayAtTheirTimesAndTheSwitchSilencesThem) {
    audio().clearPlayed();
    ball->spinRun(17, 1);
    ASSERT_FALSE(audio().played().empty());
    EXPECT_EQ(audio().played().front().clip, "r_round");
    EXPECT_TRUE(audio().played().front().loop);
    // 3.34 s is 167 steps, one short of the strike at step 168; the two steps that follow go past
    // it.
    run(3.34);
    EXPECT_EQ(audio().played().size(), 1u) << "nothing before the diamond at 3.359998 s";
    run(0.04);
    ASSERT_GE(audio().played().size(), 2u);
    EXPECT_EQ(audio().played()[1].clip, "r_diamond");
    EXPECT_FALSE(source->loop()) << "the first strike ends the rolling";
    run(4);
    std::vector<std::string> clips;
    for (const auto& p : audio().played()) clips.push_back(p.clip);
    // The rolling loop counts once and run 1 has 15 strikes, which makes 16 clips. The 7.38 s
    // played so far cover the run's 6.52 s.
    EXPECT_EQ(clips.size(), 1u + StaticPath::getPath(1).sounds()->size());
    EXPECT_EQ(clips.back(), "r_receiver");

    // Off when the spin starts: no sound at all, though the ball runs as usual.
    audio().clearPlayed();
    Manage::enableSound = false;
    forwards = 0;
    ball->spinRun(5, 2);
    run(9);
    EXPECT_TRUE(audio().played().empty());
    EXPECT_EQ(forwards, 1);

    // Off during a spin: what plays stops at the next frame.
    Manage::enableSound = true;
    ball->spinRun(5, 1);
    EXPECT_TRUE(source->isPlaying());
    Manage::enableSound = false;
    // The switch is looked at again during a frame, so the source falls silent without a new spin.
    engine->frames(1, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlaybackTest, ACameraClipDuringTheRunLeavesThePathInTheTablesFrame) {
    // The same run twice, the second time with the camera gliding onto the wheel and back meanwhile.
    std::vector<engine::Vec3> still, moved;
    for (int pass = 0; pass < 2; ++pass) {
        rig->apply(CameraRig::WHOLE);
        ball->spinRun(9, 2);
        auto& out = pass == 0 ? still : moved;
        // 200 steps are 4 s, well inside run 2's 8.52 s, so the ball is still on its path in both
        // passes and the samples pair up step by step.
        for (int step = 0; step < 200; ++step) {
            if (pass == 1 && step == 20) animator->play("CamForward");
            if (pass == 1 && step == 120) animator->play("CamBack");
            engine->frames(1, engine::Time::FIXED_DELTA);
            out.push_back(ballNode->transform().positionIn(*table));
        }
        engine::Tween::cancel(*ballNode);
    }
    // Without this check, clips that failed to move the camera would let the comparison below pass
    // on two identical passes.
    EXPECT_NE(rig->current().zoom, CameraRig::WHOLE.zoom) << "the camera did move";
    ASSERT_EQ(still.size(), moved.size());
    for (std::size_t k = 0; k < still.size(); ++k) {
        EXPECT_NEAR(still[k].x, moved[k].x, 1e-3f) << k;
        EXPECT_NEAR(still[k].y, moved[k].y, 1e-3f) << k;
        EXPECT_NEAR(still[k].z, moved[k].z, 1e-3f) << k;
    }
}

// The wheel picture's drawn corners put every pocket where the table's frame says it stands: the picture draws
// pocket k at (352 - k x 360/37) degrees clockwise from its top, 11.4 of its 16 half-width units out.
TEST_F(PlaybackTest, TheDrawnWheelPutsEachPocketWhereTheProjectionDoes) {
    for (float yaw : {0.0f, 37.5f, 87.567566f, 200.0f, 272.43243f}) {
        wheel->setYaw(yaw);
        for (const CameraView& view : {CameraRig::WHOLE, CameraRig::WHEEL}) {
            rig->apply(view);
            engine->frames(1, engine::Time::FIXED_DELTA);
            // The yaw is set again and the turning switched off, so that the frame drawn next and
            // pocketAt below work with the same angle.
            wheel->setYaw(yaw);
            wheel->setRotate(false);
            engine->frames(1, engine::Time::FIXED_DELTA);
            const engine::DrawItem* item = engine->lastDrawList().findSprite("roulette_wheel");
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->skewed || std::fmod(yaw, 180.0f) == 0) << yaw;
            std::array<engine::Vec2, 4> c = item->corners;
            // At yaw 0 the picture can come as a plain rect; its corners are then built in the
            // order top-left, top-right, bottom-right, bottom-left, with y downwards.
            if (!item->skewed) {
                const engine::Rect& r = item->rect;
                c = {engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
            }
            const engine::Affine toScreen = table->transform().worldMatrix();
            for (int k = 0; k < 37; ++k) {
                // In the picture: u to the right, v downwards, from the top-left corner, in 0..1.
                const float a = (TF::POCKET0_AZIMUTH - static_cast<float>(k) * TF::POCKET_DEGREES) * 3.14159265f / 180;
                // Yaw has no part in u and v: it reaches drawn through the turned corners and
                // expected through pocketAt, so the two sides are worked out separately. Dividing
                // by the picture's size of 32 gives fractions of it; pocket 0, at 352 degrees,
                // lands near u 0.450, v 0.147.
                const float u = 0.5f + TF::POCKET_RADIUS / 32 * std::sin(a),
                            v = 0.5f - TF::POCKET_RADIUS / 32 * std::cos(a);
                // The two edges from the top-left corner are enough to place the point as long as
                // the picture is drawn as a parallelogram.
                const engine::Vec2 drawn = c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v;
                const engine::Vec3 w = toScreen.apply(TF::pocketAt(k, yaw));
                // World coordinates start at the screen's middle with y upwards, screen
                // coordinates at the top-left with y downwards, so world (0, 0) becomes (640,
                // 360).
                const engine::Vec2 expected{w.x + 640, 360 - w.y};
                EXPECT_NEAR(drawn.x, expected.x, 0.05f) << "yaw " << yaw << " pocket " << k;
                EXPECT_NEAR(drawn.y, expected.y, 0.05f) << "yaw " << yaw << " pocket " << k;
            }
        }
    }
}

}  // namespace
