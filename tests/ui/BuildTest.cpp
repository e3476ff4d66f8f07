/*
 * Checks the builders that make UI nodes from short descriptions: placement, buttons, labels,
 * images, fields, toggles, sliders and points on an arc. The fixture tests build under one root on
 * a headless engine, then read back the node's rectangle, sprite, text or child nodes. Where
 * behaviour matters, they send clicks or focus and look again, running a frame first where the
 * result is expected by the next frame. The arc test needs no engine, since it compares plain
 * numbers.
 */
#include "ui/Build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace {

using engine::Rect;
using engine::Vec2;

// On the headless screen (1280 x 720), a root over the whole screen to build in.
struct BuildTest : testing::Test {
    // Declared before the root because members are initialised in order: the engine must exist
    // when the root screen is built.
    engine::Engine engine;
    engine::Node& root = ui::screen("Root", "table_felt");
};

// Anchors and positions count y upwards, while screen rectangles count it down from the top-left
// corner. The position places the node's centre: for "bottom-right, moved in" that is x = 1280 -
// 150 = 1130 and y = 720 - 130 = 590, and taking off half of 210 x 64 gives the corner (1025,
// 558).
TEST_F(BuildTest, PlacesPutNodesWhereTheySay) {
    struct Case {
        const char* what;
        ui::Place place;
        Rect onScreen;
    };
    // With stretchTo the size is added to the span between the two anchors. Across the top that
    // gives 1280 + 0 wide and 0 + 40 high, centred on the edge, hence y = -20.
    const std::vector<Case> cases = {
        {"bottom-right, moved in",
         {.anchor = {1, 0}, .position = {-150, 130}, .size = {210, 64}},
         {1025, 558, 210, 64}},
        {"top-left", {.anchor = {0, 1}, .position = {170, -40}, .size = {300, 30}}, {20, 25, 300, 30}},
        {"centre", {.size = {100, 50}}, {590, 335, 100, 50}},
        {"whole parent less an inset", ui::Place::fill(10), {10, 10, 1260, 700}},
        {"stretched across the top", {.anchor = {0, 1}, .size = {0, 40}, .stretchTo = Vec2{1, 1}}, {0, -20, 1280, 40}},
    };
    for (const Case& c : cases) {
        engine::Node& n = ui::node(root, c.what, c.place);
        Rect r = n.transform().screenRect();
        EXPECT_NEAR(r.x, c.onScreen.x, 0.01f) << c.what;
        EXPECT_NEAR(r.y, c.onScreen.y, 0.01f) << c.what;
        EXPECT_NEAR(r.w, c.onScreen.w, 0.01f) << c.what;
        EXPECT_NEAR(r.h, c.onScreen.h, 0.01f) << c.what;
    }
    engine::Node& turned = ui::node(root, "Turned", {.size = {10, 10}, .degrees = 30, .scale = 0.5f});
    EXPECT_FLOAT_EQ(turned.transform().localScale().x, 0.5f);
    EXPECT_NEAR(turned.transform().localEulerAngles().z, 30, 1e-3f);
}

TEST_F(BuildTest, ButtonsShowTheirFamilyAndKeepTheirActionWhileTheyLive) {
    int clicks = 0;
    // Two owners are expected once the button is built: this variable and the copy captured by the
    // stored action.
    auto held = std::make_shared<int>(0);  // kept by the action for as long as the action is kept
    engine::Button& b =
        ui::button(root, "PlayButton", {.size = {210, 64}}, "btn_green", "Đánh bài", [&clicks, held] { ++clicks; });
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_EQ(b.node().get<engine::Image>()->sprite(), "btn_green");
    // Stops the test here when there is no look, as the next line dereferences it.
    ASSERT_TRUE(b.look());
    EXPECT_EQ(b.look()->pressed, "btn_green_pressed");
    EXPECT_EQ(b.node().findChild("Text")->get<engine::Text>()->text(), "Đánh bài");
    EXPECT_TRUE(engine::testing::click(b.node()));
    EXPECT_EQ(clicks, 1);
    b.setInteractable(false);
    EXPECT_EQ(b.node().get<engine::Image>()->sprite(), "btn_green_disabled");
    engine::testing::click(b.node());
    EXPECT_EQ(clicks, 1);
    // The action goes with the button.
    b.node().destroy();
    // The count is read a frame later, so the action need not be released inside destroy() itself.
    engine.frames(1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(BuildTest, LabelsTakeTheirStyleAndImagesLetTapsThrough) {
    engine::Text& t = ui::label(root, "Title", {.size = {400, 50}}, "Ferro Club", ui::type::DISPLAY);
    EXPECT_EQ(t.size(), ui::type::DISPLAY.size);
    EXPECT_TRUE(t.bold());
    EXPECT_EQ(t.colour(), ui::palette::GOLD);
    engine::Text& wrapped =
        ui::label(root, "Body", {.size = {400, 50}}, "x", ui::type::BODY.withAlign(engine::TextAlign::Left).wrapped());
    EXPECT_TRUE(wrapped.wrap());
    EXPECT_EQ(wrapped.align(), engine::TextAlign::Left);
    EXPECT_FALSE(ui::image(root, "Chip", {.size = {56, 56}}, "chip_red").raycastTarget());
    EXPECT_TRUE(ui::panel(root, "Panel", {.size = {56, 56}}, "panel_info").raycastTarget());
}

TEST_F(BuildTest, FieldsTogglesAndSlidersShowTheirState) {
    engine::InputField& f = ui::field(root, "Name", {.position = {0, 100}, .size = {400, 56}}, "Tên");
    // The frame's image sits on the parent of the input's own node, so the sprite is looked up
    // there.
    engine::Image& frame = *f.node().parent()->get<engine::Image>();
    EXPECT_EQ(frame.sprite(), "input_field");
    f.focus();
    engine.frames(1);
    EXPECT_EQ(frame.sprite(), "input_field_focus");
    f.endEdit();
    engine.frames(1);
    EXPECT_EQ(frame.sprite(), "input_field");

    engine::Toggle& off = ui::toggle(root, "Sound", {.position = {0, -100}, .size = {88, 44}});
    engine::Node& check = *off.node().findChild("Checkmark");
    EXPECT_FALSE(check.activeSelf());
    EXPECT_TRUE(engine::testing::click(off.node()));
    EXPECT_TRUE(off.isOn());
    EXPECT_TRUE(check.activeSelf());
    EXPECT_TRUE(ui::toggle(root, "Vibrate", {.size = {88, 44}}, true).node().findChild("Checkmark")->activeSelf());

    engine::Slider& s = ui::slider(root, "Volume", {.position = {0, -200}, .size = {300, 16}}, 0.25f);
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    // The fill's width follows the value: 0.25 of 300 is 75.
    EXPECT_NEAR(s.node().findChild("Fill")->transform().size().x, 75, 0.01f);
}

TEST(BuildArcTest, PointsSpreadEvenlyAndFaceOut) {
    // The 40 degrees are the whole spread, so three points stand 20 apart: 20, 0 and -20. With
    // radius 500 the first is at about x = -500 sin 20° = -171 and y = -400 + 500 cos 20° = 70.
    auto points = ui::arc(3, {0, 100}, 40, 500);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].position.x, 0, 1e-3f);  // the middle one at the centre, upright
    EXPECT_NEAR(points[1].position.y, 100, 1e-3f);
    EXPECT_NEAR(points[1].degrees, 0, 1e-3f);
    EXPECT_NEAR(points[0].degrees, 20, 1e-3f);  // the first turned left, standing left of the middle
    EXPECT_NEAR(points[2].degrees, -20, 1e-3f);
    EXPECT_LT(points[0].position.x, 0);
    EXPECT_NEAR(points[0].position.x, -points[2].position.x, 1e-3f);
    EXPECT_LT(points[0].position.y, 100);  // lower down the circle
    // Each lies on the circle of the radius around the middle below the centre.
    for (const auto& p : points) EXPECT_NEAR(std::hypot(p.position.x, p.position.y - (100 - 500)), 500, 1e-2f);
    // A single point has no neighbour to spread from and stands exactly at the centre.
    EXPECT_EQ(ui::arc(1, {5, 5}, 40, 500)[0].position, (Vec2{5, 5}));
    EXPECT_TRUE(ui::arc(0, {5, 5}, 40, 500).empty());
}

}  // namespace
