/*
 * Checks what happens around a frame: work posted from other threads, frame hooks, clocks, scene
 * changes, routines and random numbers. Tests drive the engine by hand with frames() and
 * advance(), so the frame count and the time are known exactly enough to compare. Most scene tests
 * log events with the frame number, which shows both their order and their frame. The rule they
 * rely on is that a scene load outside a frame acts at once, while one asked for during a frame
 * waits until its end. Scenes are registered by name apart from the engine, and the tests that add
 * them remove them again.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"

namespace {

using Log = std::vector<std::string>;

// Posting only queues the work. The worker has finished before the first frame, so the list is
// still empty then, and the one frame that follows runs all 100 jobs.
TEST(EngineLoopTest, PostedWorkFromOtherThreadsRunsOnTheMainThreadInOrder) {
    engine::Engine engine;
    std::vector<int> seen;
    std::atomic<bool> onMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            engine::MainThread::post([&, i] {
                // The list needs no lock, as the jobs run on the main thread during the frame. The
                // index is captured by value because the loop variable changes and goes away
                // before the job runs.
                seen.push_back(i);
                if (!engine::MainThread::isMainThread()) onMain = false;
            });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    engine.frames(1);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(onMain);
}

TEST(EngineLoopTest, FrameHooksRunOncePerFrameUntilRemoved) {
    engine::Engine engine;
    int calls = 0;
    auto hook = engine::Engine::addFrameHook([&] { ++calls; });
    engine.frames(3);
    // Resetting the handle removes the hook, so the two frames after it add nothing to the three
    // calls.
    hook.reset();
    engine.frames(2);
    EXPECT_EQ(calls, 3);
}

TEST(EngineLoopTest, TimeValuesFollowTheManualClock) {
    engine::Engine engine;
    // Three steps of 0.1 s give 0.3 s of both game time and real time.
    engine.frames(3, 0.1);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
    EXPECT_NEAR(engine::Time::time(), 0.3, 1e-6);
    EXPECT_NEAR(engine::Time::deltaTime(), 0.1, 1e-6);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.3, 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // A stall counts as at most a third of a second of game time.
    engine.manualClock()->advance(10);
    engine.frame();
    // Game time grows by the cap, about 0.333 s, while real time takes the full 10 s, from 0.3 to
    // 10.3.
    EXPECT_NEAR(engine::Time::time(), 0.3 + engine::Engine::MAX_FRAME_TIME, 1e-6);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 10.3, 1e-6);
}

TEST(EngineLoopTest, WallClockInUtcAndAnInjectedZone) {
    engine::Engine engine;  // the manual clock starts at 2026-01-01 00:00:00 UTC
    // 3661.5 s is 1 h 1 min 1.5 s, so the clock reads 01:01:01.500 UTC. The step of 0.25 s has an
    // exact binary form and divides this time evenly.
    engine.advance(3661.5, 0.25);
    struct Case {
        int offset;
        int year, month, day, hour, minute;
    };
    // Offsets are in minutes: 420 is seven hours ahead and gives 08:01, while -300 goes five hours
    // back across midnight to 20:01 on the last day of 2025.
    for (Case c : {Case{0, 2026, 1, 1, 1, 1}, Case{420, 2026, 1, 1, 8, 1}, Case{-300, 2025, 12, 31, 20, 1}}) {
        engine::Time::setTimeZoneOffsetMinutes(c.offset);
        engine::WallClock w = engine::Time::local();
        EXPECT_EQ(w.year, c.year) << c.offset;
        EXPECT_EQ(w.month, c.month) << c.offset;
        EXPECT_EQ(w.day, c.day) << c.offset;
        EXPECT_EQ(w.hour, c.hour) << c.offset;
        EXPECT_EQ(w.minute, c.minute) << c.offset;
        EXPECT_EQ(w.second, 1);
        EXPECT_EQ(w.millisecond, 500);
    }
    // The offset of -300 from the last case is still set here, and UTC does not follow it.
    EXPECT_EQ(engine::Time::utc().hour, 1);
    EXPECT_EQ(engine::Time::utc().weekday, 4);  // a Thursday
}

// Scene fixture: two scenes whose controllers log their lifecycle.
struct SceneController : engine::Behaviour {
    // Not owned; it must outlive the controller, which still writes to it in onDestroy.
    Log* log;
    std::string name;
    SceneController(Log* l, std::string n) : log(l), name(std::move(n)) {}
    void start() override { log->push_back(name + ".start@" + std::to_string(engine::Time::frameCount())); }
    void onDestroy() override { log->push_back(name + ".onDestroy"); }
};

struct SceneLoadTest : testing::Test {
    Log log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    void SetUp() override {
        for (std::string name : {"First", "Second"}) {
            // The builder runs on each load of the scene. It holds the name by value, since the
            // loop's string is gone by then, and the fixture by pointer, which is why TearDown
            // removes the scenes before the fixture goes.
            engine::Scenes::add(name, [this, name] {
                auto& root = engine::Node::create(name + "Root");
                root.add<SceneController>(&log, name);
            });
        }
    }
    void TearDown() override {
        engine::Scenes::remove("First");
        engine::Scenes::remove("Second");
    }
};

// Asks for a scene from inside the frame's update.
struct Loader : engine::Behaviour {
    std::string next;
    void update() override {
        // Empties the name while passing it on, so the request is made once and not again in each
        // later frame.
        if (!next.empty()) engine::Scenes::load(std::exchange(next, {}));
    }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsPersistentNodes) {
    engine::Scenes::load("First");  // outside the loop: at once
    EXPECT_EQ(engine::Scenes::current(), "First");
    ASSERT_NE(engine::Node::find("FirstRoot"), nullptr);
    auto& keeper = engine::Node::create("Keeper");
    engine::Scenes::keepAcrossLoads(keeper.addChild("Inner"));
    auto& loader = keeper.add<Loader>();
    engine.frames(1);
    // The load itself did not run start(); that came in the first frame.
    EXPECT_EQ(log, (Log{"First.start@1"}));

    engine.advance(1);
    // The scene was loaded at time 0. Since then one frame of 1/60 s and an advance of 1 s have
    // passed.
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 1 + 1.0 / 60, 1e-5);
    loader.next = "Second";
    struct Probe : engine::Behaviour {
        std::string* seen;
        explicit Probe(std::string* s) : seen(s) {}
        // Late update comes after the update in which the loader asks, so this records whether the
        // old scene is still there later in the same frame.
        void lateUpdate() override { *seen = engine::Node::find("FirstRoot") ? "old scene" : "gone"; }
    };
    std::string seenLate;
    keeper.add<Probe>(&seenLate);
    engine.frames(1);
    EXPECT_EQ(seenLate, "old scene");  // still there through the frame that asked
    EXPECT_EQ(engine::Node::find("FirstRoot"), nullptr);
    EXPECT_NE(engine::Node::find("SecondRoot"), nullptr);
    EXPECT_NE(engine::Node::find("Inner"), nullptr);
    // The count restarts with the load at the end of the frame, and no time has passed since.
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0, 1e-6);
    engine.frames(1);
    // The new scene was built at the end of the previous frame, so its controller starts in this
    // one.
    EXPECT_EQ(log.back(), "Second.start@" + std::to_string(engine::Time::frameCount()));
    EXPECT_EQ(log[1], "First.onDestroy");
}

TEST_F(SceneLoadTest, UnknownSceneChangesNothingAndLastRequestOfAFrameWins) {
    engine::Scenes::load("First");
    // An unknown name leaves the current scene as it is.
    engine::Scenes::load("Nowhere");
    EXPECT_EQ(engine::Scenes::current(), "First");
    struct Twice : engine::Behaviour {
        void update() override {
            engine::Scenes::load("Second");
            // Replaces the request made just before it in the same frame, so the second scene is
            // never built.
            engine::Scenes::load("First");
        }
    };
    auto& keeper = engine::Node::create("Keeper");
    engine::Scenes::keepAcrossLoads(keeper);
    keeper.add<Twice>();
    engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), "First");
    EXPECT_EQ(engine::Node::find("SecondRoot"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Second.start@1"), 0);
}

}  // namespace

namespace {

// The job is queued but no frame of the first engine runs. Its queue must not pass to the next
// engine, since a job may refer to things that went with the old one.
TEST(EngineLoopTest, PostedWorkDiesWithItsEngine) {
    int ran = 0;
    {
        engine::Engine first;
        engine::MainThread::post([&] { ++ran; });
    }
    engine::Engine second;
    second.frames(1);
    EXPECT_EQ(ran, 0);
}

TEST(EngineLoopTest, AFrameInsideAFrameIsRefused) {
    engine::Engine engine;
    struct Nested : engine::Behaviour {
        // Must return without running a frame. If it ran one, that frame would update this
        // behaviour again and the calls would nest without end.
        void update() override { engine::Engine::current().frames(1); }
    };
    engine::Node::create("N").add<Nested>();
    engine.frames(3);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
}

TEST(EngineLoopTest, RandomIsReproducibleWithASeedAndStaysInRange) {
    engine::Random::seed(7);
    std::vector<int> first;
    // The upper bound is excluded, so this gives 1, 2 or 3.
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::range(1, 4));
    engine::Random::seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::range(1, 4), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 4);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    for (int i = 0; i < 50; ++i) {
        // Unlike the integer range, this check allows both ends, 0 and 1.
        float f = engine::Random::value();
        EXPECT_GE(f, 0);
        EXPECT_LE(f, 1);
    }
}

}  // namespace

namespace {

// A scene change through a light transition scene, driven by a routine on a node kept across loads.
struct Transition : engine::Behaviour {
    // The routine runs up to its first wait inside this call, so outside a frame the transition
    // scene is already loaded on return.
    static void load(const std::string& target) {
        auto& node = engine::Node::create("LevelManager");
        auto& self = node.add<Transition>();
        self.startRoutine(self.run(target));
    }
    // Takes the target by value: the routine keeps its own copy across the wait, when the caller's
    // string may be gone.
    engine::Routine run(std::string target) {
        // Has to come before the load. Outside a frame the load acts at once and would otherwise
        // take this node, and the routine with it.
        engine::Scenes::keepAcrossLoads(node());
        engine::Scenes::load("TransitionScene");
        co_await engine::nextFrame();
        // Runs inside the next frame, so the target is loaded at that frame's end and the
        // transition scene has one frame to show. The helper node has been kept across loads, so
        // it has to be destroyed by hand.
        engine::Scenes::load(target);
        node().destroy();
    }
};

TEST(EngineLoopTest, TransitionSceneShowsForOneFrameAndTheHelperGoes) {
    engine::Engine engine;
    Log loads;
    auto listener = engine::Scenes::addLoadListener(
        [&](const std::string& s) { loads.push_back(s + "@" + std::to_string(engine::Time::frameCount())); });
    for (std::string name : {"TransitionScene", "ReplayScene"})
        engine::Scenes::add(name, [name] { engine::Node::create(name + "Root"); });
    engine.frames(1);
    Transition::load("ReplayScene");  // outside a frame: the transition scene at once
    EXPECT_EQ(loads, (Log{"TransitionScene@1"}));
    engine.frames(1);
    // The routine resumes during frame 2, and its request takes effect at the end of that same
    // frame.
    EXPECT_EQ(loads, (Log{"TransitionScene@1", "ReplayScene@2"}));
    EXPECT_EQ(engine::Node::find("LevelManager"), nullptr);
    EXPECT_NE(engine::Node::find("ReplaySceneRoot"), nullptr);
    EXPECT_EQ(engine::Node::find("TransitionSceneRoot"), nullptr);

    // From a tap in frame 3: the transition scene at the end of frame 3, the target one frame later.
    loads.clear();
    auto& button = engine::Node::create("Go");
    // Keeps the button out of the scene change that its own tap starts.
    engine::Scenes::keepAcrossLoads(button);
    button.transform().setSize({100, 100});
    auto& go = button.add<engine::Button>();
    go.own(go.onClick([] { Transition::load("ReplayScene"); }));
    engine::testing::click(button);
    // The tap is handled inside a frame, so this time the first load waits for the end of frame 3.
    EXPECT_EQ(loads, (Log{"TransitionScene@3"}));
    engine.frames(1);
    EXPECT_EQ(loads, (Log{"TransitionScene@3", "ReplayScene@4"}));
    listener.reset();
    engine::Scenes::remove("TransitionScene");
    engine::Scenes::remove("ReplayScene");
}

}  // namespace
