/*
 * Checks single tweens: the values they give on the way and at the end, when their callbacks run,
 * and how they are dropped. Each test starts tweens through static calls, advances the engine in
 * frames of at most 0.1 s, and then reads the node or the counters that the callbacks changed.
 * Nothing moves between those advances, so the expected values follow from the elapsed time alone.
 * Callbacks capture locals by reference, which works because the tests advance time only while
 * those locals are alive.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

struct TweenTest : testing::Test {
    engine::Engine engine;
    engine::Node& node = engine::Node::create("N");
    // Frames of exactly 0.1 s keep the expected values round.
    void run(double seconds) { engine.advance(seconds, 0.1); }
};

// One table covers the different properties: each case starts a 1 s tween and names how to read
// its value. Linear cases stand midway at half time, such as scale going from 1 to 3 and reading
// 2. The out quad curve gives 1 - 0.5 * 0.5 = 0.75 of the way there.
TEST_F(TweenTest, MovesFollowTheirCurveAndCompleteOnce) {
    struct Case {
        const char* what;
        std::function<engine::Tween(engine::Node&)> start;
        std::function<float(engine::Node&)> read;
        float atHalf, atEnd;
    };
    std::vector<Case> cases = {
        {"local x linear", [](engine::Node& n) { return engine::Tween::moveLocalX(n, 100, 1); },
         [](engine::Node& n) { return n.transform().localPosition().x; }, 50, 100},
        {"local y out quad",
         [](engine::Node& n) { return engine::Tween::moveLocalY(n, 100, 1).ease(engine::Ease::OutQuad); },
         [](engine::Node& n) { return n.transform().localPosition().y; }, 75, 100},
        {"anchored",
         [](engine::Node& n) {
             return engine::Tween::moveAnchored(n, {40, 0}, 1);
         },
         [](engine::Node& n) { return n.transform().anchoredPosition().x; }, 20, 40},
        {"world",
         [](engine::Node& n) {
             return engine::Tween::moveWorld(n, {0, 0, -10}, 1);
         },
         [](engine::Node& n) { return n.transform().worldPosition().z; }, -5, -10},
        {"scale",
         [](engine::Node& n) {
             return engine::Tween::scale(n, {3, 3, 3}, 1);
         },
         [](engine::Node& n) { return n.transform().localScale().x; }, 2, 3},
        {"rotate",
         [](engine::Node& n) {
             return engine::Tween::rotateLocal(n, {0, 0, 90}, 1);
         },
         [](engine::Node& n) { return n.transform().localEulerAngles().z; }, 45, 90},
        {"alpha", [](engine::Node& n) { return engine::Tween::alpha(n, 0, 1); },
         [](engine::Node& n) { return n.alpha(); }, 0.5f, 0},
    };
    for (auto& c : cases) {
        // Each case runs in an engine of its own beside the fixture's, so it is this one that has
        // to be advanced, and it must exist before the node is created.
        engine::Engine local;
        auto& n = engine::Node::create("T");
        int completions = 0;
        c.start(n).onComplete([&] { ++completions; });
        local.advance(0.5, 0.1);
        EXPECT_NEAR(c.read(n), c.atHalf, 1e-3) << c.what;
        // Goes to 1.1 s, one frame past the end, so a tween that completed twice or stayed in the
        // active list would show.
        local.advance(0.6, 0.1);
        EXPECT_NEAR(c.read(n), c.atEnd, 1e-4) << c.what;
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_EQ(engine::Tween::activeCount(), 0u) << c.what;
    }
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItBegins) {
    engine::Tween::moveLocalX(node, 100, 1).delay(0.5);
    run(0.3);
    node.transform().setLocalX(50);  // moved by someone else before the tween begins
    run(0.3);                        // begins at 0.5, 0.1 s in
    // The tween begins from 50 and is a tenth of the way to 100, so 50 + 0.1 * 50 = 55. With the
    // start taken at creation it would read 10.
    EXPECT_NEAR(node.transform().localPosition().x, 55, 1e-3);
    run(1);
    EXPECT_NEAR(node.transform().localPosition().x, 100, 1e-4);
}

TEST_F(TweenTest, ValueAndDelayedCallAndRotateAround) {
    std::vector<float> seen;
    // The callback runs once per frame with the new value: 2, 4, 6, 8 and 10. It is not called
    // with the start value when the tween is created, nor again after the end.
    engine::Tween::value(0, 10, 0.5f, [&](float v) { seen.push_back(v); });
    bool called = false;
    engine::Tween::delayedCall(0.3f, [&] { called = true; });
    engine::Tween::rotateAround(node, {0, 0, 1}, 180, 1);
    // The call is due at 0.3 s, so it is looked for one frame before that, at 0.2 s, and one frame
    // after, at 0.4 s.
    run(0.2);
    EXPECT_FALSE(called);
    run(0.2);
    EXPECT_TRUE(called);
    run(0.6);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen.front(), 2, 1e-4);
    EXPECT_NEAR(seen.back(), 10, 1e-4);
    EXPECT_NEAR(node.transform().localEulerAngles().z, 180, 1e-2);
}

TEST_F(TweenTest, PathGivesEachSegmentTheSameTime) {
    std::vector<engine::Vec3> points;
    // Point i lies at i * i, so segments grow longer along the path. Equal time per segment and
    // constant speed then give different answers: half time is point 50 at 2500, where constant
    // speed would be at 5000.
    for (int i = 0; i <= 100; ++i) points.push_back({float(i * i), 0, 0});  // unequal segment lengths
    bool done = false;
    engine::Tween::movePath(node, points, 2.0f).onComplete([&] { done = true; });
    run(1.0);
    EXPECT_NEAR(node.transform().worldPosition().x, 2500, 1e-2);  // point 50 at half time
    // 100 segments in 2 s take 0.02 s each, so this short advance ends on point 51, at 51 * 51 =
    // 2601.
    run(0.02);
    EXPECT_NEAR(node.transform().worldPosition().x, 2601, 1e-2);  // one point further per 0.02 s
    run(1.0);
    EXPECT_TRUE(done);
    EXPECT_NEAR(node.transform().worldPosition().x, 10000, 1e-2);
}

TEST_F(TweenTest, CancelPerNodeAndAllAndDestroyedTargetsDropSilently) {
    auto& other = engine::Node::create("Other");
    int completions = 0;
    engine::Tween::moveLocalX(node, 100, 1).onComplete([&] { ++completions; });
    // A delayed call that is given a node belongs to it, so cancelling the node's tweens drops
    // this call too.
    engine::Tween::delayedCall(node, 0.5f, [&] { ++completions; });
    auto keep = engine::Tween::moveLocalX(other, 100, 1).onComplete([&] { ++completions; });
    EXPECT_TRUE(engine::Tween::isTweening(node));
    engine::Tween::cancel(node);
    EXPECT_FALSE(engine::Tween::isTweening(node));
    EXPECT_TRUE(keep.active());
    run(1.1);
    // Only the other node's tween has completed. Cancelling never runs a completion callback, so
    // the count must also stay at 1 through the second half of the test.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(keep.active());

    engine::Tween::moveLocalX(node, 0, 1).onComplete([&] { ++completions; });
    engine::Tween::value(0, 1, 1, nullptr).onComplete([&] { ++completions; });
    engine::Tween::cancelAll();
    auto& doomed = engine::Node::create("Doomed");
    engine::Tween::scale(doomed, {2, 2, 2}, 1).onComplete([&] { ++completions; });
    // The node goes while its tween is active. The tween must leave the list during the next
    // advance without touching the node or reporting completion.
    doomed.destroy();
    run(1.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::Tween::activeCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // The new tween is started from inside the engine's advance, while the finished one is being
    // dealt with, so adding a tween at that moment must not disturb the update.
    engine::Tween::moveLocalX(node, 10, 0.2f).onComplete([this] { engine::Tween::moveLocalX(node, 0, 0.2f); });
    run(0.2);
    EXPECT_NEAR(node.transform().localPosition().x, 10, 1e-4);
    // The return takes 0.2 s; the third frame is there to spare.
    run(0.3);
    EXPECT_NEAR(node.transform().localPosition().x, 0, 1e-4);
}

TEST_F(TweenTest, SixteenHundredAtOnceAllArrive) {
    std::vector<engine::Node*> nodes;
    int completions = 0;
    for (int i = 0; i < 1600; ++i) {
        auto& n = engine::Node::create("C");
        nodes.push_back(&n);
        // This curve overshoots its target before settling, so arriving depends on the last frame
        // setting the exact end value. The position is therefore compared for equality below, with
        // a different target for each node.
        engine::Tween::moveLocal(n, {float(i), 1, 0}, 0.5f).ease(engine::Ease::OutBack).onComplete([&] {
            ++completions;
        });
    }
    EXPECT_EQ(engine::Tween::activeCount(), 1600u);
    run(0.6);
    EXPECT_EQ(completions, 1600);
    EXPECT_EQ(nodes[1234]->transform().localPosition().x, 1234);
}

}  // namespace
