/*
 * Checks that a routine can wait for a tween, a group whose members run side by side, or a
 * sequence whose steps run one after another, and that it wakes when the last member has ended.
 * Tweens begin through static calls on a node, are then joined into sets, and move on only when
 * the engine is advanced. A small behaviour does the waiting and records when it woke. The later
 * tests cover the ways a wait can end early, what survives when the waiting routine is gone, and
 * which joins are refused.
 */
#include "engine/TweenGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace {

using engine::Tween;
using engine::TweenGroup;
using engine::TweenSequence;

// Awaits what it is given and notes the game time at which each wait ended.
struct Director : engine::Behaviour {
    std::vector<double> endedAt;
    std::vector<std::size_t> tweensLeftAtEnd;

    // Takes its argument by value, so the routine's frame holds its own copy for as long as it is
    // suspended and callers may pass temporaries or locals that go out of scope.
    template <class Awaited>
    engine::Routine await(Awaited what) {
        co_await what;
        // Both lists are filled right after the wait, before another frame can pass, so they show
        // the exact frame of waking and whether any tween was still alive in it.
        endedAt.push_back(engine::Time::timeExact());
        tweensLeftAtEnd.push_back(Tween::activeCount());
    }
};

struct Rig {
    // Members are initialised in the order they are declared, so the engine must stay first: the
    // nodes below are created while it exists.
    engine::Engine engine;
    engine::Node& a = engine::Node::create("A");
    engine::Node& b = engine::Node::create("B");
    Director& director = engine::Node::create("Director").add<Director>();
    // Frames of exactly 0.1 s keep the expected times round.
    void run(double seconds) { engine.advance(seconds, 0.1); }
    float x(engine::Node& n) const { return n.transform().localPosition().x; }
};

TEST(TweenGroupTest, AwaitedTweensGroupsAndSequencesEndInTheFrameTheirLastTweenEnds) {
    // The expected end is the longest chain of delays and durations. It has to fall on a 0.1 s
    // frame, because the test checks one frame before it and then at it.
    struct Case {
        const char* what;
        std::function<engine::RoutineHandle(Rig&)> start;
        double endsAt;
    };
    const std::vector<Case> cases = {
        {"one tween",
         [](Rig& r) { return r.director.startRoutine(r.director.await(Tween::moveLocalX(r.a, 100, 0.5f))); }, 0.5},
        {"group, the later one delayed",
         [](Rig& r) {
             // The second tween ends at 0.3 + 0.4 = 0.7 s, so the group must outlast the first
             // one, which is over at 0.3 s.
             TweenGroup g{Tween::moveLocalX(r.a, 100, 0.3f), Tween::moveLocalX(r.b, 50, 0.4f).delay(0.3f)};
             return r.director.startRoutine(r.director.await(g));
         },
         0.7},
        {"sequence with a rest",
         [](Rig& r) {
             TweenSequence s;
             // The steps add up, the bare number being a pause: 0.3 + 0.2 + 0.1 + 0.2 = 0.8 s.
             s.then(Tween::moveLocalX(r.a, 100, 0.3f))
                 .then(Tween::moveLocalX(r.a, 0, 0.2f))
                 .then(0.1f)
                 .then(Tween::moveLocalX(r.b, 10, 0.2f));
             return r.director.startRoutine(r.director.await(s));
         },
         0.8},
        {"group of sequences",
         [](Rig& r) {
             TweenGroup g;
             for (engine::Node* n : {&r.a, &r.b}) {
                 TweenSequence s;
                 // Only the second node's chain is delayed, so the chains end at 0.4 s and 0.5 s
                 // and the group ends with the later one.
                 s.then(Tween::moveLocalX(*n, 10, 0.2f).delay(n == &r.b ? 0.1f : 0))
                     .then(Tween::moveLocalX(*n, 0, 0.2f));
                 g += s;
             }
             return r.director.startRoutine(r.director.await(g));
         },
         0.5},
        {"sequence of groups",
         [](Rig& r) {
             TweenSequence s;
             // The next step waits for the whole group, not for its first finished tween: 0.3 +
             // 0.2 = 0.5 s.
             s.then(TweenGroup{Tween::moveLocalX(r.a, 10, 0.2f), Tween::moveLocalX(r.b, 10, 0.3f)})
                 .then(TweenGroup{Tween::moveLocalX(r.a, 0, 0.2f)});
             return r.director.startRoutine(r.director.await(s));
         },
         0.5},
    };
    for (const Case& c : cases) {
        Rig r;
        auto h = c.start(r);
        EXPECT_TRUE(h.running()) << c.what;
        // Stops one frame short of the expected end, where a wait that ended too early would
        // already have left an entry.
        r.run(c.endsAt - 0.1);
        EXPECT_TRUE(r.director.endedAt.empty()) << c.what;
        r.run(0.1);
        ASSERT_EQ(r.director.endedAt.size(), 1u) << c.what;
        EXPECT_NEAR(r.director.endedAt[0], c.endsAt, 1e-9) << c.what;
        EXPECT_EQ(r.director.tweensLeftAtEnd[0], 0u) << c.what;  // woken after its last tween, same frame
        EXPECT_FALSE(h.running()) << c.what;
    }
}

TEST(TweenGroupTest, AStepOfASequenceBeginsWhereThePreviousOneLeftTheNode) {
    Rig r;
    TweenSequence s;
    // Both tweens are created while the node is still at 0. The second must take its start value
    // only when its turn and its delay are over; a start read at creation would make it a move
    // from 0 to 0.
    s.then(Tween::moveLocalX(r.a, 100, 0.3f)).then(Tween::moveLocalX(r.a, 0, 0.2f).delay(0.1f));
    r.run(0.3);
    EXPECT_NEAR(r.x(r.a), 100, 1e-3);
    r.run(0.1);  // the second step's delay, held until now
    EXPECT_NEAR(r.x(r.a), 100, 1e-3);
    r.run(0.1);
    // Halfway through the 0.2 s step from 100 back to 0.
    EXPECT_NEAR(r.x(r.a), 50, 1e-3);
    r.run(0.1);
    EXPECT_NEAR(r.x(r.a), 0, 1e-3);
    EXPECT_TRUE(s.done());
}

// Every way a tween can end without completing ends the wait: nothing hangs a routine.
TEST(TweenGroupTest, CancelledTweensAndDestroyedTargetsEndTheWait) {
    struct Case {
        const char* what;
        bool sequence;
        std::function<void(Rig&, Tween& first, Tween& second, engine::TweenSet& set)> act;  // at 0.2 s
        double endsBy;                                                                      // at the latest
    };
    const std::vector<Case> cases = {
        {"both cancelled by handle", false, [](Rig&, Tween& f, Tween& s, auto&) { f.cancel(), s.cancel(); }, 0.2},
        {"their nodes' tweens cancelled", false,
         [](Rig& r, auto&, auto&, auto&) { Tween::cancel(r.a), Tween::cancel(r.b); }, 0.2},
        {"all tweens cancelled", true, [](Rig&, auto&, auto&, auto&) { Tween::cancelAll(); }, 0.2},
        {"the group cancelled", false, [](Rig&, auto&, auto&, engine::TweenSet& s) { s.cancel(); }, 0.2},
        {"the sequence cancelled", true, [](Rig&, auto&, auto&, engine::TweenSet& s) { s.cancel(); }, 0.2},
        {"both targets destroyed", false, [](Rig& r, auto&, auto&, auto&) { r.a.destroy(), r.b.destroy(); }, 0.3},
        // The held second step loses its node: the sequence ends with its first step.
        {"a held step's target destroyed", true, [](Rig& r, auto&, auto&, auto&) { r.b.destroy(); }, 1.0},
        // The running step loses its node: the next step runs at once and the sequence ends with it.
        {"the running step's target destroyed", true, [](Rig& r, auto&, auto&, auto&) { r.a.destroy(); }, 1.3},
    };
    for (const Case& c : cases) {
        Rig r;
        // Each tween lasts 1 s, so without interference the group would end at 1 s and the
        // sequence at 2 s. The limits in the table are all earlier than that, or equal to the end
        // of the first step. After the running step's node is destroyed at 0.2 s, one frame and
        // the full second step give 1.3 s.
        Tween first = Tween::moveLocalX(r.a, 100, 1), second = Tween::moveLocalX(r.b, 100, 1);
        TweenGroup group;
        TweenSequence sequence;
        // The two arms of the conditional have different types; the cast makes both refer to the
        // shared base, so the reference binds to the real set and not to a copy.
        engine::TweenSet& set = c.sequence ? static_cast<engine::TweenSet&>(sequence) : group;
        if (c.sequence)
            sequence.then(first).then(second);
        else
            group.add(first).add(second);
        // The routine is started with the concrete set in each branch, since the template would
        // deduce the base type from the reference above.
        if (c.sequence)
            r.director.startRoutine(r.director.await(sequence));
        else
            r.director.startRoutine(r.director.await(group));
        r.run(0.2);
        c.act(r, first, second, set);
        // Where the limit is the 0.2 s already run, only the 1e-9 remains to be advanced, so the
        // wait must end without another full frame. The check below allows the same margin.
        r.run(c.endsBy - 0.2 + 1e-9);
        ASSERT_EQ(r.director.endedAt.size(), 1u) << c.what;
        EXPECT_LE(r.director.endedAt[0], c.endsBy + 1e-9) << c.what;
        EXPECT_TRUE(set.done()) << c.what;
    }
}

// Tweens belong to their nodes: ending the routine that awaits them leaves them (held steps included) running.
TEST(TweenGroupTest, StoppingTheAwaitingRoutineLeavesTheTweensRunning) {
    enum class How { Handle, DestroyOwner };
    for (How how : {How::Handle, How::DestroyOwner}) {
        Rig r;
        // Declared outside the inner block because the completion callback writes to it by
        // reference after that block has ended.
        bool last = false;
        {
            TweenSequence s;
            s.then(Tween::moveLocalX(r.a, 100, 0.3f)).then(Tween::moveLocalX(r.b, 100, 0.3f).onComplete([&] {
                last = true;
            }));
            auto h = r.director.startRoutine(r.director.await(s));
            // Stops while the first step is still running and the second is held, so both have to
            // finish with nobody waiting for them.
            r.run(0.1);
            if (how == How::Handle)
                h.stop();
            else
                r.director.node().destroy();
        }  // no handle to the sequence is left
        // The steps need 0.6 s in all and 0.1 s has passed, which leaves one frame to spare.
        r.run(0.6);
        EXPECT_NEAR(r.x(r.a), 100, 1e-3);
        EXPECT_NEAR(r.x(r.b), 100, 1e-3);
        EXPECT_TRUE(last);
        EXPECT_EQ(Tween::activeCount(), 0u);
        // With the other way of stopping, the director's node has been destroyed, so its record is
        // read only here.
        if (how == How::Handle) {
            EXPECT_TRUE(r.director.endedAt.empty());
        }
    }
}

TEST(TweenGroupTest, ASetJoinsOneOtherSetAndNeverItself) {
    Rig r;
    TweenGroup inner{Tween::moveLocalX(r.a, 10, 0.2f)};
    TweenSequence outer, other;
    outer.then(inner);
    other.then(inner);  // refused: inner belongs to outer
    inner.add(outer);   // refused: outer holds inner
    outer.then(outer);  // refused
    EXPECT_EQ(other.remaining(), 0u);
    EXPECT_EQ(inner.remaining(), 1u);
    // A joined set counts as one member whatever it contains, and the refused joins have changed
    // no count.
    EXPECT_EQ(outer.remaining(), 1u);
    // The inner tween's 0.2 s is all the outer sequence waits for; a set that had joined itself or
    // its own holder could never finish.
    r.run(0.2);
    EXPECT_TRUE(outer.done());
}

TEST(TweenGroupTest, AwaitingWhatHasAlreadyEndedDoesNotWait) {
    Rig r;
    Tween t = Tween::moveLocalX(r.a, 1, 0.1f);
    r.run(0.2);
    r.director.startRoutine(r.director.await(t));
    r.director.startRoutine(r.director.await(TweenGroup{}));
    r.director.startRoutine(r.director.await(TweenSequence{}));
    // No frame is advanced after the routines start, so all three must have run to their end
    // inside startRoutine, for a finished tween as well as for empty sets.
    EXPECT_EQ(r.director.endedAt.size(), 3u);
}

}  // namespace
