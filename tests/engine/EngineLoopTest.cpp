#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

namespace {

using Log = std::vector<std::string>;

TEST(EngineLoopTest, PostedWorkFromOtherThreadsRunsOnTheMainThreadInOrder) {
    engine::Engine engine;
    std::vector<int> seen;
    std::atomic<bool> onMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            engine::MainThread::post([&, i] {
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
    auto id = engine::Engine::addFrameHook([&] { ++calls; });
    engine.frames(3);
    engine::Engine::removeFrameHook(id);
    engine.frames(2);
    EXPECT_EQ(calls, 3);
}

TEST(EngineLoopTest, TimeValuesFollowTheManualClock) {
    engine::Engine engine;
    engine.frames(3, 0.1);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
    EXPECT_NEAR(engine::Time::time(), 0.3, 1e-6);
    EXPECT_NEAR(engine::Time::deltaTime(), 0.1, 1e-6);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.3, 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // A stall counts as at most a third of a second of game time.
    engine.manualClock()->advance(10);
    engine.frame();
    EXPECT_NEAR(engine::Time::time(), 0.3 + engine::Engine::MAX_FRAME_TIME, 1e-6);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 10.3, 1e-6);
}

TEST(EngineLoopTest, WallClockInUtcAndAnInjectedZone) {
    engine::Engine engine;  // the manual clock starts at 2026-01-01 00:00:00 UTC
    engine.advance(3661.5, 0.25);
    struct Case {
        int offset;
        int year, month, day, hour, minute;
    };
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
    EXPECT_EQ(engine::Time::utc().hour, 1);
    EXPECT_EQ(engine::Time::utc().weekday, 4);  // a Thursday
}

// Scene fixture: two scenes whose controllers log their lifecycle.
struct SceneController : engine::Behaviour {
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

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrameAndKeepsPersistentNodes) {
    engine::Scenes::load("First");
    EXPECT_EQ(engine::Node::find("FirstRoot"), nullptr);
    engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), "First");
    ASSERT_NE(engine::Node::find("FirstRoot"), nullptr);
    engine::Scenes::keepAcrossLoads(engine::Node::create("Keeper").addChild("Inner"));
    engine.frames(1);
    EXPECT_EQ(log, (Log{"First.start@2"}));

    engine.advance(1);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 1 + 1.0 / 60, 1e-5);
    engine::Scenes::load("Second");
    engine.frames(1);
    EXPECT_EQ(engine::Node::find("FirstRoot"), nullptr);
    EXPECT_NE(engine::Node::find("SecondRoot"), nullptr);
    EXPECT_NE(engine::Node::find("Inner"), nullptr);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0, 1e-6);
    engine.frames(1);
    EXPECT_EQ(log.back(), "Second.start@" + std::to_string(engine::Time::frameCount()));
    EXPECT_EQ(log[1], "First.onDestroy");
}

TEST_F(SceneLoadTest, UnknownSceneChangesNothingAndLastRequestWins) {
    engine::Scenes::load("First");
    engine.frames(1);
    engine::Scenes::load("Nowhere");
    engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), "First");
    engine::Scenes::load("Second");
    engine::Scenes::load("First");
    engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), "First");
    EXPECT_EQ(engine::Node::find("SecondRoot"), nullptr);
}

}  // namespace

namespace {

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
        void update() override { engine::Engine::current().frames(1); }
    };
    engine::Node::create("N").add<Nested>();
    engine.frames(3);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
}

TEST(EngineLoopTest, RandomIsReproducibleWithASeedAndStaysInRange) {
    engine::Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::range(1, 4));
    engine::Random::seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::range(1, 4), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 4);
    }
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    for (int i = 0; i < 50; ++i) {
        float f = engine::Random::value();
        EXPECT_GE(f, 0);
        EXPECT_LE(f, 1);
    }
}

}  // namespace
