/*
 * Drives coroutines started on a behaviour with the engine's manual clock and checks when their
 * steps run. A member function builds a Routine, startRoutine runs it up to its first co_await and
 * returns a handle, and frames() or advance() then resume it as its waits end. The bodies append
 * to a log or change a counter or flag, which the tests compare after moving the clock. Nothing
 * moves between those calls, so exact frame numbers and times can be expected. The engine is
 * created before the nodes in each test, since they live in it.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace {

using Log = std::vector<std::string>;

struct Runner : engine::Behaviour {
    Log log;
    bool flag = false;

    engine::Routine steps() {
        log.push_back("first@" + std::to_string(engine::Time::frameCount()));
        // The start runs the code above this line; with frameCount at 1 it logs first@1, and the
        // next frame logs second@2.
        co_await engine::nextFrame();
        log.push_back("second@" + std::to_string(engine::Time::frameCount()));
        co_await engine::seconds(0.5);
        log.push_back("third@" + std::to_string(engine::Time::frameCount()));
        // The lambda captures this, so the behaviour has to live as long as the wait does. The
        // condition is tested as frames run: setting flag alone logs nothing until the next frame.
        co_await engine::until([this] { return flag; });
        log.push_back("fourth@" + std::to_string(engine::Time::frameCount()));
    }

    engine::Routine zeroWait() {
        co_await engine::seconds(0);
        log.push_back("after zero@" + std::to_string(engine::Time::frameCount()));
    }

    // The name is taken by value so that the coroutine holds its own copy, which is still read
    // after the wait.
    engine::Routine child(std::string name, double wait) {
        log.push_back(name + " begins");
        co_await engine::seconds(wait);
        log.push_back(name + " ends");
    }

    engine::Routine parent() {
        co_await child("a", 0.1);
        co_await child("b", 0);
        log.push_back("parent done");
    }
};

TEST(RoutineTest, StepsRunFirstInsideStartThenOncePerFrameOnTheManualClock) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Runner>();
    engine.frames(1);  // frame 1
    auto h = r.startRoutine(r.steps());
    EXPECT_EQ(r.log, (Log{"first@1"}));
    EXPECT_TRUE(h.running());
    engine.frames(1);  // frame 2
    EXPECT_EQ(r.log.back(), "second@2");
    // The half-second wait began in frame 2: 0.49 s falls short of it, and 0.02 s more makes 0.51
    // s.
    engine.advance(0.49);
    EXPECT_EQ(r.log.size(), 2u);
    engine.advance(0.02);
    EXPECT_EQ(r.log.back().rfind("third@", 0), 0u);
    engine.frames(5);
    EXPECT_EQ(r.log.size(), 3u);
    r.flag = true;
    engine.frames(1);
    EXPECT_EQ(r.log.size(), 4u);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(r.routineCount(), 0u);
}

// A wait of zero still suspends: the log is empty after the start in frame 1, and the step runs in
// frame 2.
TEST(RoutineTest, ZeroWaitLastsUntilTheNextFrame) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Runner>();
    engine.frames(1);
    r.startRoutine(r.zeroWait());
    EXPECT_TRUE(r.log.empty());
    engine.frames(1);
    EXPECT_EQ(r.log, (Log{"after zero@2"}));
}

TEST(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Runner>();
    r.startRoutine(r.parent());
    EXPECT_EQ(r.log, (Log{"a begins"}));
    while (r.log.size() < 2) engine.frames(1);
    // The parent goes on with its next step in the frame the child ends.
    EXPECT_EQ(r.log, (Log{"a begins", "a ends", "b begins"}));
    EXPECT_GE(engine::Time::time(), 0.1f);
    // The second child waits 0 s, so one more frame ends it, and the parent finishes in that same
    // frame.
    engine.frames(1);
    EXPECT_EQ(r.log, (Log{"a begins", "a ends", "b begins", "b ends", "parent done"}));
    EXPECT_EQ(r.routineCount(), 0u);
}

TEST(RoutineTest, StoppingTheAwaitingRoutineStopsTheAwaitedOne) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Runner>();
    auto h = r.startRoutine(r.parent());
    // The parent and the child it awaits count as one routine each. Stopping the parent's handle
    // has to bring both down, or the child would log its end after 0.1 s.
    EXPECT_EQ(r.routineCount(), 2u);
    h.stop();
    engine.advance(1);
    EXPECT_EQ(r.log, (Log{"a begins"}));
    EXPECT_EQ(r.routineCount(), 0u);
}

// Each way of ending a routine early: none of its later steps run.
TEST(RoutineTest, StoppingDeactivatingOrDestroyingTheOwnerDropsTheRoutine) {
    enum class How { Handle, StopAll, Deactivate, Destroy, DestroyComponent };
    for (How how : {How::Handle, How::StopAll, How::Deactivate, How::Destroy, How::DestroyComponent}) {
        engine::Engine engine;
        auto& node = engine::Node::create("R");
        auto& r = node.add<Runner>();
        auto h = r.startRoutine(r.steps());
        // The last two cases destroy the component, so the log is reached through this Ref, which
        // tests false once its target is gone, and not through r.
        engine::Ref<Runner> ref = r;
        switch (how) {
            case How::Handle:
                h.stop();
                break;
            case How::StopAll:
                r.stopAllRoutines();
                break;
            case How::Deactivate:
                node.setActive(false);
                break;
            case How::Destroy:
                node.destroy();
                break;
            case How::DestroyComponent:
                r.destroy();
                break;
        }
        // The routine has ended as soon as the call returns, before another frame runs.
        EXPECT_FALSE(h.running()) << static_cast<int>(how);
        engine.advance(2);
        if (ref) {
            EXPECT_EQ(ref->log, (Log{"first@0"})) << static_cast<int>(how);
            // Making the node active again must not revive the routine: the log still holds the
            // one entry from the start, made in frame 0.
            node.setActive(true);
            engine.advance(2);
            EXPECT_EQ(ref->log, (Log{"first@0"})) << static_cast<int>(how);
        }
        h.stop();  // stopping a dropped routine is harmless
    }
}

// A routine that deactivates its own node from inside a step.
struct SelfStopper : engine::Behaviour {
    int steps = 0;
    engine::Routine run() {
        ++steps;
        co_await engine::nextFrame();
        ++steps;
        // This drops the routine while its own code is running. A coroutine may be destroyed only
        // when suspended, so its frame has to last until the next co_await; the third increment is
        // never reached.
        node().setActive(false);
        co_await engine::nextFrame();
        ++steps;
    }
};

TEST(RoutineTest, RoutineMayStopItselfThroughItsOwner) {
    engine::Engine engine;
    auto& s = engine::Node::create("S").add<SelfStopper>();
    auto h = s.startRoutine(s.run());
    engine.frames(5);
    EXPECT_EQ(s.steps, 2);
    EXPECT_FALSE(h.running());
}

struct Thrower : engine::Behaviour {
    engine::Routine run() {
        // The wait puts the throw in a later frame, inside the engine's resume and not inside
        // startRoutine, so it is the frame loop that has to contain it.
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    }
};

TEST(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    engine::Engine engine;
    auto& t = engine::Node::create("T").add<Thrower>();
    auto h = t.startRoutine(t.run());
    engine.frames(2);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(engine.running());
}

TEST(RoutineTest, ThirtyFiveSecondWaitOnTheManualClock) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Runner>();
    bool done = false;
    struct Waiter {
        // The coroutine keeps a reference to the caller's bool, which must outlive the wait. The
        // function belongs to no behaviour; the component it is started on owns the routine.
        static engine::Routine wait(bool& d) {
            co_await engine::seconds(35);
            d = true;
        }
    };
    r.startRoutine(Waiter::wait(done));
    engine.advance(34.9);
    EXPECT_FALSE(done);
    engine.advance(0.2);
    EXPECT_TRUE(done);
    // At 35 a float can only tell values about 4e-6 apart, so this tolerance needs time summed in
    // double: 34.9 + 0.2 = 35.1.
    EXPECT_NEAR(engine::Time::timeExact(), 35.1, 1e-9);
}

}  // namespace

namespace {

struct Stepper : engine::Behaviour {
    Log log;
    engine::Routine timed() {
        log.push_back("begin");
        co_await engine::seconds(1.0);
        log.push_back("after 1 s");
        co_await engine::nextFrame();
        log.push_back("next frame");
        co_await engine::seconds(0.5);
        log.push_back("after 1.5 s");
    }
    engine::Routine inner() {
        co_await engine::seconds(0.4);
        log.push_back("inner done");
    }
    engine::Routine outer() {
        co_await inner();
        log.push_back("outer done");
    }
};

// A paused routine's time wait stands still: 0.3 s waited, 5 s paused, then the 0.7 s left from the resume.
TEST(RoutineTest, PausedTimeWaitStandsStillAndResumesWithTheTimeItHadLeft) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Stepper>();
    auto h = r.startRoutine(r.timed());
    engine.advance(0.3);
    h.pause();
    EXPECT_TRUE(h.paused());
    EXPECT_TRUE(h.running());
    engine.advance(5.0);
    EXPECT_EQ(r.log, (Log{"begin"}));
    h.resume();
    EXPECT_FALSE(h.paused());
    // 0.3 + 0.66 = 0.96 s is still short of the 1 s wait. The next 0.06 s reaches 1.02 s and
    // leaves room for the frame after it, so two entries appear.
    engine.advance(0.66);
    EXPECT_EQ(r.log, (Log{"begin"}));
    engine.advance(0.06);
    EXPECT_EQ(r.log, (Log{"begin", "after 1 s", "next frame"}));
    h.pause();
    engine.advance(3.0);
    EXPECT_EQ(r.log.size(), 3u);
    h.resume();
    // At most 0.02 s of the 0.5 s wait passed before the pause, so 0.45 s more is too short and a
    // further 0.1 s is enough.
    engine.advance(0.45);
    EXPECT_EQ(r.log.size(), 3u);
    engine.advance(0.1);
    EXPECT_EQ(r.log.back(), "after 1.5 s");
    EXPECT_FALSE(h.running());
}

// Pausing reaches the routine being awaited; pause and resume twice count once; a stopped one stays stopped.
TEST(RoutineTest, PauseReachesTheAwaitedRoutineAndStopStillDrops) {
    engine::Engine engine;
    auto& r = engine::Node::create("R").add<Stepper>();
    auto h = r.startRoutine(r.outer());
    engine.advance(0.2);
    h.pause();
    h.pause();
    engine.advance(2.0);
    EXPECT_TRUE(r.log.empty());
    h.resume();
    h.resume();
    // The inner wait has 0.2 s behind it: 0.35 s is short of its 0.4 s, 0.45 s is past it. The 2 s
    // spent paused do not count.
    engine.advance(0.15);
    EXPECT_TRUE(r.log.empty());
    engine.advance(0.1);
    EXPECT_EQ(r.log, (Log{"inner done", "outer done"}));

    auto dropped = r.startRoutine(r.timed());
    dropped.pause();
    dropped.stop();
    // Resuming after a stop must not bring the routine back: 2 s would be ample for its 1 s wait,
    // yet begin stays the last entry.
    dropped.resume();
    engine.advance(2.0);
    EXPECT_EQ(r.log.back(), "begin");
    EXPECT_FALSE(dropped.running());
    EXPECT_FALSE(dropped.paused());
}

}  // namespace
