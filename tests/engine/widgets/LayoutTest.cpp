/*
 * Checks where the layout widgets put the children of a panel of known place and size, and how
 * that panel or a scroll view's content is resized to fit them. Each test builds a Panel on a
 * headless engine, adds a layout and children, and runs one frame so that the layout takes effect
 * before any rectangle is read. Expected positions are in screen coordinates, where y grows
 * downwards, so they include the panel's own corner at (100, 50).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/HorizontalLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/VerticalLayout.h"

namespace {

using engine::Rect;
using engine::Vec2;

// A 300 x 200 panel at (100, 50) on screen, its children made by the case.
struct Panel {
    // Declared ahead of the node because members are built in this order, so the engine exists by
    // the time Node::create runs. The node is held by reference and is not freed by Panel itself.
    engine::Engine engine;
    engine::Node& node = engine::Node::create("Panel");
    // Anchor and pivot are both the top left corner, with y counted upwards, hence the -50 for a
    // panel 50 below the top. This pivot also keeps that corner in place when a layout changes the
    // panel's size.
    Panel() {
        node.transform().setAnchor({0, 1});
        node.transform().setPivot({0, 1});
        node.transform().setAnchoredPosition({100, -50});
        node.transform().setSize({300, 200});
    }
    // The pivot can be chosen so that cases can show that a stretched child lands in the same slot
    // whatever its pivot is.
    engine::Node& child(const std::string& name, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        engine::Node& c = node.addChild(name);
        c.transform().setSize(size);
        c.transform().setPivot(pivot);
        return c;
    }
    // The name must belong to an existing child, as the result of the search is used unchecked.
    Rect rectOf(const std::string& name) { return node.findChild(name)->transform().screenRect(); }
};

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

TEST(LayoutTest, LayoutsPlaceTheirChildrenAndFitTheNode) {
    struct Case {
        const char* what;
        std::function<void(Panel&)> build;
        std::vector<Rect> rects;  // A, B, C on screen
        Vec2 panelSize;
    };
    const std::vector<Case> cases = {
        {"vertical, stretched, padded",
         [](Panel& p) {
             // The width is 300 - 20 - 10 = 270. A starts at 50 + 5 = 55, B at 55 + 20 + 10 = 85
             // and C at 85 + 30 + 10 = 125; the height becomes 5 + 20 + 10 + 30 + 10 + 40 + 7 =
             // 122.
             auto& l = p.node.add<engine::VerticalLayout>();
             l.spacing = 10, l.paddingTop = 5, l.paddingBottom = 7, l.paddingLeft = 20, l.paddingRight = 10;
             p.child("A", {50, 20}, {0, 0}), p.child("B", {50, 30}), p.child("C", {50, 40}, {1, 1});
         },
         {{120, 55, 270, 20}, {120, 85, 270, 30}, {120, 125, 270, 40}},
         {300, 122}},
        {"vertical, own widths",
         [](Panel& p) {
             // Without stretching, children keep their widths and their pivots sit on the panel's
             // centre line at x = 250. A has its pivot on its left edge and an offset of 10,
             // giving 260; B is centred, giving 250 - 30 = 220.
             auto& l = p.node.add<engine::VerticalLayout>();
             l.stretchWidth = false;
             p.child("A", {50, 20}, {0, 0}).transform().setAnchoredPosition({10, 0});
             p.child("B", {60, 30}), p.child("C", {70, 40});
         },
         {{260, 50, 50, 20}, {220, 70, 60, 30}, {215, 100, 70, 40}},
         {300, 90}},
        {"horizontal, stretched, padded",
         [](Panel& p) {
             // The same sums along x: A at 100 + 5 = 105, B at 105 + 50 + 10 = 165, C at 165 + 60
             // + 10 = 235. Heights stretch to 200 - 20 - 10 = 170, and the panel's width shrinks
             // to 210.
             auto& l = p.node.add<engine::HorizontalLayout>();
             l.spacing = 10, l.paddingLeft = 5, l.paddingRight = 5, l.paddingTop = 20, l.paddingBottom = 10;
             p.child("A", {50, 20}, {0, 0}), p.child("B", {60, 30}), p.child("C", {70, 40}, {1, 1});
         },
         {{105, 70, 50, 170}, {165, 70, 60, 170}, {235, 70, 70, 170}},
         {210, 200}},
        {"grid, columns fitted to the width",
         [](Panel& p) {
             // Three cells and two gaps take 3 * 90 + 2 * 15 = 300, an exact fit, while a fourth
             // would need 405. Two rows make a height of 40 + 5 + 40 = 85, and the cell size
             // replaces the children's own 10 x 10.
             auto& l = p.node.add<engine::GridLayout>();
             l.cellSize = {90, 40}, l.spacing = 15, l.rowSpacing = 5;
             for (const char* n : {"A", "B", "C", "D"}) p.child(n, {10, 10});
         },
         {{100, 50, 90, 40}, {205, 50, 90, 40}, {310, 50, 90, 40}},  // D opens the second row
         {300, 85}},
    };
    for (const Case& c : cases) {
        Panel p;
        c.build(p);
        p.engine.frames(1);
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) expectRect(p.rectOf(names[i]), c.rects[i], std::string(c.what) + " " + names[i]);
        EXPECT_NEAR(p.node.transform().size().x, c.panelSize.x, 1e-3) << c.what;
        EXPECT_NEAR(p.node.transform().size().y, c.panelSize.y, 1e-3) << c.what;
    }
}

TEST(LayoutTest, InactiveChildClosesUpUnlessItKeepsItsSlotAndElementsGiveTheirSize) {
    struct Case {
        const char* what;
        std::function<void(engine::Node& b)> setUp;
        float cX;
    };
    // A covers 100 to 150, so the next slot is at 160. C lands there when B takes no room, at 160
    // + 50 + 10 = 220 when B keeps its slot, and at 160 + 100 + 10 = 270 when B asks for a width
    // of 100.
    const std::vector<Case> cases = {
        {"inactive closes up", [](engine::Node& b) { b.setActive(false); }, 160},
        {"inactive keeps its slot",
         [](engine::Node& b) {
             b.add<engine::LayoutElement>().keepSlotWhenInactive = true;
             b.setActive(false);
         },
         220},
        {"ignored by the layout", [](engine::Node& b) { b.add<engine::LayoutElement>().ignoreLayout = true; }, 160},
        {"preferred width", [](engine::Node& b) { b.add<engine::LayoutElement>().preferredWidth = 100; }, 270},
    };
    for (const Case& c : cases) {
        Panel p;
        auto& l = p.node.add<engine::HorizontalLayout>();
        l.spacing = 10;
        p.child("A", {50, 20});
        c.setUp(p.child("B", {50, 20}));
        p.child("C", {50, 20});
        p.engine.frames(1);
        EXPECT_NEAR(p.rectOf("C").x, c.cX, 1e-3) << c.what;
    }
}

TEST(LayoutTest, SpacingMayFollowTheScreenHeight) {
    for (float windowHeight : {720.0f, 960.0f}) {
        Panel p;
        p.engine.headless()->setWindowPixels({1280, windowHeight});
        auto& l = p.node.add<engine::VerticalLayout>();
        // The share of the screen is added to the fixed spacing: at a height of 720 the gap is 2 +
        // 7.2 = 9.2, so B starts 29.2 below A.
        l.spacing = 2, l.spacingOfScreen = {0, 0.01f};
        p.child("A", {50, 20}), p.child("B", {50, 20});
        p.engine.frames(1);
        EXPECT_NEAR(p.rectOf("B").y - p.rectOf("A").y, 20 + 2 + windowHeight * 0.01f, 1e-3) << windowHeight;
    }
}

TEST(LayoutTest, HorizontalScrollViewDragsSidewaysWithinItsContent) {
    Panel p;
    auto& view = p.node.add<engine::ScrollView>();
    view.setAxis(engine::ScrollView::Axis::Horizontal);
    auto& content = view.content();
    content.add<engine::HorizontalLayout>();
    for (int i = 0; i < 10; ++i) {
        auto& cell = content.addChild("Cell" + std::to_string(i));
        cell.transform().setSize({100, 10});
        cell.add<engine::Image>();
    }
    p.engine.frames(1);
    // The layout widens the content to ten cells of 100. With 300 of that in view, the furthest
    // offset is 1000 - 300 = 700.
    EXPECT_NEAR(content.transform().size().x, 1000, 1e-3);
    EXPECT_NEAR(view.maxOffset(), 700, 1e-3);
    // The points are not added up, so the drag ends 150 to the left and not 210, and the 5 along y
    // has no effect on a horizontal view.
    engine::testing::dragBy(*content.findChild("Cell1"), {{-60, 0}, {-150, 5}});  // offsets from the press
    EXPECT_NEAR(view.offset(), 150, 1e-3);
    EXPECT_NEAR(content.findChild("Cell2")->transform().screenRect().x, 100 + 200 - 150, 1e-3);
    EXPECT_NEAR(view.horizontalNormalizedPosition(), 150.0f / 700, 1e-4);
    // From an offset of 150 this would lead to -1850; the view stops at the start of its content
    // instead.
    engine::testing::dragBy(*content.findChild("Cell3"), {{2000, 0}});
    EXPECT_NEAR(view.offset(), 0, 1e-3);
    view.setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(view.offset(), 700, 1e-3);
}

}  // namespace
