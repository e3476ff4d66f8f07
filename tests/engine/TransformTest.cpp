/*
 * Checks how anchors, sizes and rotations of a node turn into positions in its parent, in the
 * world and on the screen. Each test starts an engine before it creates nodes, sets one side of a
 * transform and reads the other side back. Local positions count from the parent's centre with y
 * upwards, while screen rectangles count from the top left corner with y downwards, so signs flip
 * between the two.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

void expectNear(engine::Vec3 a, engine::Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(TransformTest, ScreenIsLaidOut1280WideWithHeightFromTheWindow) {
    struct Case {
        float w, h, layoutHeight;
    };
    // The width is fixed at 1280 units and the height keeps the window's proportions: 800 x 600
    // gives 1280 * 600 / 800 = 960, and 2400 x 1080 gives 576.
    for (Case c : {Case{1280, 720, 720}, Case{1920, 1080, 720}, Case{800, 600, 960}, Case{2400, 1080, 576}}) {
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>(engine::Vec2{c.w, c.h}));
        EXPECT_FLOAT_EQ(engine::Engine::screenSize().x, 1280);
        EXPECT_FLOAT_EQ(engine::Engine::screenSize().y, c.layoutHeight);
    }
}

TEST(TransformTest, AnchoredPositionFollowsTheAnchorCorner) {
    engine::Engine engine;  // 1280 x 720
    auto& canvas = engine::Node::create("Canvas");
    canvas.transform().setAnchors({0, 0}, {1, 1});  // stretched over the screen
    auto& info = canvas.addChild("GameInfo");
    // On a 1280 x 720 parent this anchor is the top left corner, (-640, 360) from the centre, and
    // the anchored position is added to it.
    info.transform().setAnchor({0, 1});
    info.transform().setSize({200, 40});
    info.transform().setAnchoredPosition({150, -55});
    EXPECT_EQ(canvas.transform().size(), (engine::Vec2{1280, 720}));
    expectNear(info.transform().localPosition(), {-640 + 150, 360 - 55, 0}, 1e-4, "local");
    engine::Rect r = info.transform().screenRect();
    EXPECT_NEAR(r.x, 50, 1e-3);  // pivot in the middle: 150 - 100
    EXPECT_NEAR(r.y, 35, 1e-3);  // 55 - 20 from the top
    EXPECT_NEAR(r.w, 200, 1e-3);
    // Setting the local position moves the anchored position, not the anchors.
    info.transform().setLocalPosition({0, 0, 0});
    // The local origin is the parent's centre, which lies 640 right of and 360 below the anchor
    // corner.
    EXPECT_NEAR(info.transform().anchoredPosition().x, 640, 1e-3);
    EXPECT_NEAR(info.transform().anchoredPosition().y, -360, 1e-3);
}

TEST(TransformTest, StretchedSizeAddsTheParentSpan) {
    engine::Engine engine;
    auto& panel = engine::Node::create("Panel");
    panel.transform().setSize({400, 300});
    auto& bar = panel.addChild("Bar");
    // The anchors span half of the panel's width and its full height, 200 x 300. The size is that
    // span plus the size delta, so a delta of -10 leaves 190.
    bar.transform().setAnchors({0, 0}, {0.5f, 1});
    bar.transform().setSizeDelta({-10, 0});
    EXPECT_EQ(bar.transform().size(), (engine::Vec2{190, 300}));
    // Setting a size on stretched anchors works backwards to the delta: 100 - 200 = -100 and 50 -
    // 300 = -250.
    bar.transform().setSize({100, 50});
    EXPECT_EQ(bar.transform().sizeDelta(), (engine::Vec2{-100, -250}));
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    engine::Engine engine;
    auto& n = engine::Node::create("N");
    n.transform().setLocalEulerAngles({90, 0, 90});
    // z first turns x onto y, then x turns y onto z.
    expectNear(n.transform().localRotation().rotate({1, 0, 0}), {0, 0, 1}, 1e-5, "x axis");
    struct Case {
        engine::Vec3 euler;
    };
    for (Case c : {Case{{10, 20, 30}}, Case{{270, 0, 266}}, Case{{0, 350, 0}}, Case{{45, 90, 0}}}) {
        n.transform().setLocalRotation(engine::Quat::euler(c.euler));
        // Different angle triples can describe one rotation, so the angles read back are turned
        // into a rotation again and compared by where they carry the three axes.
        engine::Quat back = engine::Quat::euler(n.transform().localEulerAngles());
        for (engine::Vec3 v : {engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{0, 0, 1}})
            expectNear(back.rotate(v), engine::Quat::euler(c.euler).rotate(v), 1e-4, "round trip");
    }
}

TEST(TransformTest, WorldPositionRotationAndTurningAboutAnAxis) {
    engine::Engine engine;
    auto& wheel = engine::Node::create("Wheel");
    wheel.transform().setLocalPosition({10, 0, 0});
    wheel.transform().setLocalEulerAngles({0, 90, 0});
    auto& ball = wheel.addChild("Ball");
    ball.transform().setLocalPosition({0, 0, 5});
    // The parent's quarter turn about y carries its z axis onto world x, so the 5 units along z
    // are added to the wheel's x of 10.
    expectNear(ball.transform().worldPosition(), {15, 0, 0}, 1e-4, "child of a turned parent");

    ball.transform().setWorldPosition({10, 3, 0});
    expectNear(ball.transform().localPosition(), {0, 3, 0}, 1e-4, "world to local");

    // A quarter turn about the vertical line through the wheel carries the ball around with it.
    ball.transform().setWorldPosition({20, 0, 0});
    // The ball starts 10 units along x from the pivot, and a quarter turn about y takes +x to -z.
    // The wheel sits on the pivot, so only its angle changes, from 90 to 180.
    wheel.transform().rotateAround({10, 0, 0}, {0, 1, 0}, 90);
    expectNear(ball.transform().worldPosition(), {10, 0, -10}, 1e-3, "turned with the wheel");
    expectNear(wheel.transform().worldPosition(), {10, 0, 0}, 1e-4, "pivot stays");
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 180, 1e-2);
}

}  // namespace
