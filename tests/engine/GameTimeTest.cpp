// Game time: what the time scale and the game pause reach (and what they leave alone), delayed destruction and
// sprite clips, which run on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"

namespace {

using engine::Tween;

// The probe the tests read: it counts fixed steps and offers three routines, waiting on game time,
// on real time and on a tween. Each raises its own flag once its wait is over, and no routine
// lowers it again, so a test can look at it in any later frame.
struct Clockwork : engine::Behaviour {
    int fixedSteps = 0;
    bool gameWaitDone = false, realWaitDone = false, tweenWaitDone = false;
    void fixedUpdate() override { ++fixedSteps; }
    engine::Routine gameWait() {
        co_await engine::seconds(1);
        gameWaitDone = true;
    }
    engine::Routine realWait() {
        co_await engine::realSeconds(1);
        realWaitDone = true;
    }
    // The tween comes by value: a coroutine keeps its own copy of its parameters, so the handle
    // lasts as long as the wait although the caller's temporary is long gone.
    engine::Routine tweenWait(Tween t) {
        co_await t;
        tweenWaitDone = true;
    }
};

// One of everything that runs on game time, each due after one second of it, and the real-time ones beside.
struct Rig {
    // Declared first, so it is built before the nodes below are created and torn down after the
    // other members.
    engine::Engine engine;
    Clockwork& clock = engine::Node::create("Clock").add<Clockwork>();
    engine::Node& gameMover = engine::Node::create("Game");
    engine::Node& realMover = engine::Node::create("Real");
    // A Ref, as this node goes away during a test: the Ref then tests false, where a plain
    // reference would dangle.
    engine::Ref<engine::Node> doomed = engine::Node::create("Doomed");
    engine::Node& face = engine::Node::create("Face");
    engine::SpriteClip* clip = nullptr;

    Rig() {
        engine.frames(1);  // the clock's start; fixed steps from here on are counted
        clock.fixedSteps = 0;
        clock.startRoutine(clock.gameWait());
        clock.startRoutine(clock.realWait());
        // The move covers 100 in one second, so x reads as the percentage of the game second gone
        // by: 50 after 0.5 s.
        clock.startRoutine(clock.tweenWait(Tween::moveLocalX(gameMover, 100, 1)));
        Tween::moveLocalX(realMover, 100, 1).realTime();
        doomed->destroy(1.0);
        face.add<engine::Image>();
        clip = &face.add<engine::SpriteClip>();
        // Ten frames at 10 per second last one second, the same as the waits. Looping is off
        // because the tests look for the end of the clip.
        clip->setFrames("f", 10).setFrameRate(10).setLoop(false);
        clip->play();
    }
    float x(engine::Node& n) const { return n.transform().localPosition().x; }
};

TEST(GameTimeTest, GamePauseStopsEverythingOnGameTimeAndResumeGoesOnFromThere) {
    Rig r;
    r.engine.advance(0.5, 0.1);
    r.engine.setGamePaused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    const double pausedAt = engine::Time::timeExact();
    // Five seconds go far past the one-second deadlines, so anything still moving on game time
    // would be seen.
    r.engine.advance(5.0, 0.1);
    // Stopped where they were.
    EXPECT_NEAR(engine::Time::timeExact(), pausedAt, 1e-9);
    EXPECT_NEAR(r.x(r.gameMover), 50, 1e-3);
    // The half second before the pause gave 25 fixed steps, 0.02 s each; the paused five seconds
    // added none.
    EXPECT_EQ(r.clock.fixedSteps, 25);
    EXPECT_FALSE(r.clock.gameWaitDone);
    EXPECT_FALSE(r.clock.tweenWaitDone);
    EXPECT_TRUE(r.doomed);
    // 0.5 s at 10 frames per second: five steps on from frame 0.
    EXPECT_EQ(r.clip->frame(), 5u);
    EXPECT_TRUE(r.clip->playing());
    // Real time went on.
    EXPECT_TRUE(r.clock.realWaitDone);
    EXPECT_NEAR(r.x(r.realMover), 100, 1e-3);
    // 0.5 s before the pause and 5 s during it, plus the single frame of 1/60 s run by the Rig
    // constructor.
    EXPECT_NEAR(engine::Time::unscaledTimeExact(), 5.5 + 1.0 / 60, 1e-6);

    r.engine.setGamePaused(false);
    // With the 0.5 s from before the pause this makes 0.9 s of game time, so x is 90 and the waits
    // are one frame short. The next 0.1 s completes the second: the pause neither restarted the
    // waits nor used them up.
    r.engine.advance(0.4, 0.1);
    EXPECT_NEAR(r.x(r.gameMover), 90, 1e-3);
    EXPECT_FALSE(r.clock.gameWaitDone);
    r.engine.advance(0.1, 0.1);
    EXPECT_NEAR(r.x(r.gameMover), 100, 1e-3);
    EXPECT_TRUE(r.clock.gameWaitDone);
    EXPECT_TRUE(r.clock.tweenWaitDone);
    EXPECT_FALSE(r.doomed);
    EXPECT_FALSE(r.clip->playing());
    EXPECT_EQ(r.clock.fixedSteps, 50);
}

TEST(GameTimeTest, TimeScaleRunsGameTimeFasterOrSlowerAndLeavesRealTimeAlone) {
    struct Case {
        double scale, realSeconds;
    };
    // Both cases come to one game second: 2 * 0.5 and 0.5 * 2. A new Rig per case gives each its
    // own clock and counters.
    for (Case c : {Case{2, 0.5}, Case{0.5, 2}}) {
        Rig r;
        r.engine.setTimeScale(c.scale);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), static_cast<float>(c.scale));
        // Stops one frame early, at 0.8 game seconds for scale 2 and 0.95 for scale 0.5, so that
        // ending too soon is caught as well as ending too late.
        r.engine.advance(c.realSeconds - 0.1, 0.1);
        EXPECT_FALSE(r.clock.gameWaitDone) << c.scale;
        EXPECT_TRUE(r.doomed) << c.scale;
        r.engine.advance(0.1, 0.1);
        EXPECT_TRUE(r.clock.gameWaitDone) << c.scale;
        EXPECT_TRUE(r.clock.tweenWaitDone) << c.scale;
        EXPECT_FALSE(r.doomed) << c.scale;
        EXPECT_FALSE(r.clip->playing()) << c.scale;
        EXPECT_EQ(r.clock.fixedSteps, 50) << c.scale;
        // The Rig's first frame ran before the scale was set, so it counts 1/60 s on both clocks.
        // At scale 2, game time is 1/60 + 1 and real time 1/60 + 0.5; the first less twice the
        // second leaves -1/60, which is (1 - 2) / 60.
        EXPECT_NEAR(engine::Time::time() - engine::Time::unscaledTime() * c.scale, (1 - c.scale) / 60, 1e-4);
        // The real-time tween and wait kept to the wall.
        EXPECT_NEAR(r.x(r.realMover), std::min(100.0, c.realSeconds * 100), 1e-3) << c.scale;
        EXPECT_EQ(r.clock.realWaitDone, c.realSeconds >= 1) << c.scale;
    }
}

TEST(GameTimeTest, ApplicationPauseLeavesGameTimeRunning) {
    Rig r;
    // A different switch from setGamePaused: waits and tweens on game time are expected to finish
    // as usual.
    r.engine.setPaused(true);
    r.engine.advance(1.0, 0.1);
    EXPECT_TRUE(r.clock.gameWaitDone);
    EXPECT_NEAR(r.x(r.gameMover), 100, 1e-3);
}

TEST(GameTimeTest, DelayedDestructionWaitsItsTimeAndAnEarlierDestroyWins) {
    engine::Engine engine;
    engine::Ref<engine::Node> later = engine::Node::create("Later");
    // Nobody asks for the child's destruction; its Ref shows that it goes together with its
    // parent.
    engine::Ref<engine::Node> child = later->addChild("Child");
    engine::Ref<engine::Node> sooner = engine::Node::create("Sooner");
    later->destroy(0.5);
    sooner->destroy(0.5);
    sooner->destroy();  // outside a frame: at once
    EXPECT_FALSE(sooner);
    // Short of the 0.5 s, a node awaiting destruction is still there and still active; nothing is
    // hidden in advance.
    engine.advance(0.4, 0.1);
    EXPECT_TRUE(later);
    EXPECT_TRUE(later->activeInHierarchy());
    engine.advance(0.1, 0.1);
    EXPECT_FALSE(later);
    EXPECT_FALSE(child);
    engine.advance(1.0, 0.1);  // nothing left to do with the early one
}

// A clip of three frames at 10 per second, seen at the end of each 0.1 s frame.
TEST(GameTimeTest, SpriteClipStepsItsImageThroughTheFramesOnceOrLooping) {
    struct Case {
        bool loop;
        std::vector<std::string> shown;  // after play, then after each frame
    };
    const std::vector<Case> cases = {
        {false, {"emo_1_0", "emo_1_1", "emo_1_2", "emo_1_2", "emo_1_2"}},
        {true, {"emo_1_0", "emo_1_1", "emo_1_2", "emo_1_0", "emo_1_1"}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& n = engine::Node::create("Emo");
        auto& image = n.add<engine::Image>();
        auto& clip = n.add<engine::SpriteClip>();
        clip.setFrames("emo_1_", 3).setFrameRate(10).setLoop(c.loop);
        engine.frames(1);
        clip.play();
        // Read before any frame runs: play itself has to put the first sprite on the image.
        std::vector<std::string> shown{image.sprite()};
        for (int i = 0; i < 4; ++i) {
            engine.advance(0.1, 0.1);
            shown.push_back(image.sprite());
        }
        EXPECT_EQ(shown, c.shown) << c.loop;
        // After 0.4 s the clip that plays once, 0.3 s long, has stopped and holds its last sprite;
        // the looping one is in its second round.
        EXPECT_EQ(clip.playing(), c.loop);
    }
}

// Notes the game time at which the wait on a clip came back. A list rather than one value, so a
// wait that came back twice, or not at all, shows in its size.
struct ClipWatcher : engine::Behaviour {
    std::vector<double> endedAt;
    engine::Routine watch(engine::SpriteClip& clip) {
        // Nothing after the wait may touch the clip: when its node is destroyed, the clip is gone
        // by the time the routine goes on.
        co_await clip;
        endedAt.push_back(engine::Time::timeExact());
    }
};

TEST(GameTimeTest, AwaitedClipEndsWithItsLastFrameOrWhenStoppedOrDestroyed) {
    enum class How { Plays, Stop, Restart, Hide, Destroy };
    struct Case {
        How how;
        double endsAt;
    };
    // Ended between frames, the wait goes on in the next one.
    for (Case c : {Case{How::Plays, 0.3}, Case{How::Stop, 0.2}, Case{How::Restart, 0.2}, Case{How::Hide, 0.2},
                   Case{How::Destroy, 0.2}}) {
        engine::Engine engine;
        // The watcher sits on a node of its own, so hiding or destroying the clip's node does not
        // take the waiting routine with it.
        auto& watcher = engine::Node::create("W").add<ClipWatcher>();
        auto& n = engine::Node::create("Emo");
        n.add<engine::Image>();
        auto& clip = n.add<engine::SpriteClip>();
        clip.setFrames("emo_2_", 3).setFrameRate(10).setLoop(false);
        clip.play();
        watcher.startRoutine(watcher.watch(clip));
        engine.advance(0.1, 0.1);
        if (c.how == How::Stop) clip.stop();
        // Playing again ends the wait on the first run, though the clip itself goes on from its
        // start.
        if (c.how == How::Restart) clip.play();
        if (c.how == How::Hide) n.setActive(false);
        if (c.how == How::Destroy) n.destroy();
        // Runs to 0.5 s, past 0.4 s where a clip restarted at 0.1 s has its end, so a second
        // wake-up would be noticed.
        engine.advance(0.4, 0.1);
        // An ASSERT, since the next check reads element 0.
        ASSERT_EQ(watcher.endedAt.size(), 1u) << static_cast<int>(c.how);
        EXPECT_NEAR(watcher.endedAt[0], c.endsAt, 1e-9) << static_cast<int>(c.how);
    }
    // A looping clip is not waited for.
    engine::Engine engine;
    auto& watcher = engine::Node::create("W").add<ClipWatcher>();
    auto& n = engine::Node::create("Emo");
    n.add<engine::Image>();
    auto& clip = n.add<engine::SpriteClip>();
    clip.setFrames("emo_2_", 3).setLoop(true);
    clip.play();
    // No frame is run after this: startRoutine carries the routine up to its first real wait, and
    // a looping clip gives none, so the time is noted before the call returns.
    watcher.startRoutine(watcher.watch(clip));
    EXPECT_EQ(watcher.endedAt.size(), 1u);
}

}  // namespace
