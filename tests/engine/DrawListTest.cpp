/*
 * Checks the list of draw items the engine produces for a frame, by building small node trees and
 * running them on the headless backend. Tests set up nodes and widgets, mostly go through shown()
 * to run a frame, then compare the order, kind, rectangle, angle, colour or text of the items.
 * Unless a test passes its own window size, expected rectangles assume a screen of 1280 by 720
 * with y growing downwards, while anchored positions grow upwards. The engine is constructed
 * before the nodes, which are created through static calls that do not name it. The last test
 * needs no engine: it feeds hand-made lists to holdAmbientAs.
 */
#include "engine/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"

namespace {

using Kind = engine::DrawItem::Kind;

// Runs one frame and hands back the list the backend received. The result is a reference into the
// backend, so it must not be used after the engine is gone, and a later frame may change what it
// refers to. Calling this again is how a test sees the effect of a change to the tree.
const engine::DrawList& shown(engine::Engine& e) {
    e.frames(1);
    return e.headless()->lastDrawList();
}

// Three siblings and parents with different alphas are enough to tell tree order, placement and
// alpha apart: the panel comes first, then the card, then the label.
TEST(DrawListTest, ItemsFollowTreeOrderWithScreenRectsAndMultipliedAlpha) {
    engine::Engine engine;
    auto& panel = engine::Node::create("Panel");
    panel.transform().setSize({400, 200});
    panel.add<engine::Image>().setColour(engine::Colour::rgba(0, 0, 255));
    panel.setAlpha(0.5f);
    auto& card = panel.addChild("Card");
    card.transform().setSize({60, 90});
    // Anchor and pivot both at the top left make the anchored position the offset between the two
    // corners; y points up here, so -10 moves the card down by 10.
    card.transform().setAnchor({0, 1});
    card.transform().setPivot({0, 1});
    card.transform().setAnchoredPosition({10, -10});
    card.add<engine::Image>().setSprite("card_14").setColour(engine::Colour::white().withAlpha(0.5f));
    auto& label = panel.addChild("Label");
    label.transform().setAnchors({0, 0}, {1, 1});
    label.add<engine::Text>().setText("Xin chào").setAlign(engine::TextAlign::Centre);

    const auto& list = shown(engine);
    // The assertion stops the test before the indexing below could run past the end of the list.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, Kind::Rect);
    // The panel is centred on 640, 360, so its corner is at 640 - 200 = 440 and 360 - 100 = 260.
    // An image without a sprite becomes a plain Rect item.
    EXPECT_EQ(list.items[0].rect, (engine::Rect{440, 260, 400, 200}));
    EXPECT_FLOAT_EQ(list.items[0].colour.a, 0.5f);
    const engine::DrawItem* sprite = list.findSprite("card_14");
    ASSERT_NE(sprite, nullptr);
    // The panel's corner plus the card's offset: 440 + 10 = 450 and 260 + 10 = 270.
    EXPECT_EQ(sprite->rect, (engine::Rect{450, 270, 60, 90}));
    // The card's colour alpha of 0.5 times the panel's node alpha of 0.5.
    EXPECT_FLOAT_EQ(sprite->colour.a, 0.25f);
    EXPECT_EQ(sprite->node, card.id());
    const engine::DrawItem* text = list.findText("Xin");
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->rect.x + text->rect.w / 2, 640, 1e-3);  // centred in the panel
    EXPECT_EQ(&list.items[2], text);                          // later siblings on top

    card.setActive(false);
    label.get<engine::Text>()->setEnabled(false);
    // The inactive card and the disabled text give no items, which leaves the panel's own
    // rectangle.
    EXPECT_EQ(shown(engine).items.size(), 1u);
}

// Each node draws its rectangle as its transform places it, however deep its stretched parents go and however
// they are placed, pivoted, turned and scaled.
TEST(DrawListTest, DeepNodesDrawWhereTheirTransformsPlaceThem) {
    engine::Engine engine;
    auto& root = engine::Node::create("Root");
    // The anchors span 0.8 of the width and 0.5 of the height, so with the size delta the root is
    // 1024 - 30 = 994 by 360 + 14 = 374 before scaling. The uneven scale below then carries down
    // to the levels under it.
    root.transform().setAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
    root.transform().setSizeDelta({-30, 14});
    root.transform().setPivot({0.3f, 0.6f});
    root.transform().setAnchoredPosition({17, -9});
    root.transform().setLocalScale({1.25f, 0.8f, 1});
    // Kept from parent to child. Since the nodes form a single chain, this is also the order in
    // which they are drawn, and index i means the same node here and in the list.
    std::vector<engine::Node*> nodes{&root};
    engine::Node* n = &root;
    const struct {
        engine::Vec2 min, max, sizeDelta, pivot, position;
        float degrees;
    } levels[] = {
        {{0, 0}, {1, 1}, {-20, -20}, {0.5f, 0.5f}, {0, 0}, 0},          // stretched to its parent, inset
        {{0, 1}, {0, 1}, {300, 120}, {0, 1}, {12, -7}, 0},              // a fixed size at the top left
        {{0.25f, 0}, {0.75f, 1}, {10, -4}, {0.2f, 0.9f}, {-3, 5}, 15},  // stretched, off-centre pivot, turned
        {{0, 0}, {1, 0}, {0, 40}, {0.5f, 0}, {0, 6}, 0},                // a strip along the bottom
        {{1, 1}, {1, 1}, {24, 24}, {1, 1}, {-2, -2}, -30},              // the top right corner, turned
    };
    // Each pass hangs the new node under the previous one, so an error in placing one level would
    // carry into the levels below it.
    for (const auto& l : levels) {
        n = &n->addChild("Level");
        n->transform().setAnchors(l.min, l.max);
        n->transform().setSizeDelta(l.sizeDelta);
        n->transform().setPivot(l.pivot);
        n->transform().setAnchoredPosition(l.position);
        n->transform().setLocalEulerAngles({0, 0, l.degrees});
        nodes.push_back(n);
    }
    for (engine::Node* node : nodes) node->add<engine::Image>().setSprite("panel");
    const engine::DrawList& list = shown(engine);
    // One image for each node and nothing else, which makes the pairing by index below valid.
    ASSERT_EQ(list.items.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        // The expected value is the transform's own answer for the same node, so this checks that
        // the draw list and screenRect() agree, not that either matches a number worked out by
        // hand.
        const engine::Rect want = nodes[i]->transform().screenRect(), got = list.items[i].rect;
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_FLOAT_EQ(got.w, want.w);
        EXPECT_FLOAT_EQ(got.h, want.h);
        EXPECT_NEAR(list.items[i].angle, nodes[i]->transform().screenAngle(), 1e-4f);
    }
}

// What stops a node drawing: its own flag or any node's above it, its component switched off or going; each
// draws again once it is back.
TEST(DrawListTest, ANodeSwitchedOffAnywhereAboveItStopsDrawing) {
    engine::Engine engine;
    auto& top = engine::Node::create("Top");
    auto& middle = top.addChild("Middle");
    auto& leaf = middle.addChild("Leaf");
    engine::Image* image = &leaf.add<engine::Image>().setSprite("card_14");
    top.add<engine::Image>().setSprite("felt");
    // Runs a new frame on each call, so a check sees the tree as it stands then and not an earlier
    // list.
    auto leafDrawn = [&] { return shown(engine).findSprite("card_14") != nullptr; };
    const struct {
        const char* name;
        std::function<void(bool)> set;
    } cases[] = {
        {"the top node", [&](bool on) { top.setActive(on); }},
        {"the middle node", [&](bool on) { middle.setActive(on); }},
        {"the leaf", [&](bool on) { leaf.setActive(on); }},
        {"its image", [&](bool on) { image->setEnabled(on); }},
        {"the top and middle nodes, back in the other order",
         [&](bool on) {
             // Switching off goes from the middle up and switching on from the top down. Once the
             // top is on again the middle is still off by its own flag, so the leaf must wait for
             // the second call.
             if (on) {
                 top.setActive(true);
                 middle.setActive(true);
             } else {
                 middle.setActive(false);
                 top.setActive(false);
             }
         }},
    };
    // Without this a leaf that never drew would pass the first "switched off" check for the wrong
    // reason.
    ASSERT_TRUE(leafDrawn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores what it switched off, so the next one starts with the leaf drawn.
        c.set(false);
        EXPECT_FALSE(leafDrawn());
        c.set(true);
        EXPECT_TRUE(leafDrawn());
    }
    // Going: gone from the frame it was destroyed in, the node's own and its parent's alike.
    image->destroy();
    // The image pointer is not used after this point; the case that captured it has already run.
    EXPECT_FALSE(leafDrawn());
    // The node outlives its destroyed image and can take a new one, which sets up the next check.
    leaf.add<engine::Image>().setSprite("card_14");
    ASSERT_TRUE(leafDrawn());
    // Destroyed by a behaviour in the frame's update: the frame draws neither.
    struct Destroys : engine::Behaviour {
        engine::Node* target = nullptr;
        void update() override {
            // The target is cleared in the same step, so later updates do not destroy it a second
            // time.
            if (target) target->destroy(), target = nullptr;
        }
    };
    // The behaviour sits on the top node, outside the branch it destroys. The leaf goes with its
    // parent, while the top node's own picture is still drawn.
    top.add<Destroys>().target = &middle;
    EXPECT_FALSE(leafDrawn());
    EXPECT_TRUE(shown(engine).findSprite("felt"));
}

// The tags split the string into three items: the text before, the coloured "+1,000" and the "!"
// after it. The tags themselves do not appear in the middle item's text.
TEST(DrawListTest, MarkupBecomesColouredRunsSideBySide) {
    engine::Engine engine;
    auto& n = engine::Node::create("N");
    n.transform().setSize({600, 40});
    n.add<engine::Text>()
        .setText("Thắng <color=#ffff00>+1,000</color>!")
        .setSize(20)
        .setColour(engine::Colour::white());
    auto texts = shown(engine).ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1]->text, "+1,000");
    EXPECT_EQ(texts[1]->colour, engine::Colour::rgba(255, 255, 0));
    EXPECT_EQ(texts[0]->colour, engine::Colour::white());
    // Each run starts where the one before it ends, so the split leaves neither a gap nor an
    // overlap.
    EXPECT_FLOAT_EQ(texts[1]->rect.x, texts[0]->rect.x + texts[0]->rect.w);
    EXPECT_FLOAT_EQ(texts[2]->rect.x, texts[1]->rect.x + texts[1]->rect.w);
}

// The row is 300 high in a view of 100. It still gives one whole item, and the clip items around
// it limit what shows.
TEST(DrawListTest, ScrollViewClipsItsContent) {
    engine::Engine engine;
    auto& view = engine::Node::create("List");
    view.transform().setSize({200, 100});
    auto& content = view.add<engine::ScrollView>().content();
    auto& row = content.addChild("Row");
    row.transform().setSize({200, 300});
    row.add<engine::Image>();
    const auto& list = shown(engine);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, Kind::PushClip);
    // The clip is the view's own rectangle, not the row's: 640 - 100 = 540 and 360 - 50 = 310.
    EXPECT_EQ(list.items[0].rect, (engine::Rect{540, 310, 200, 100}));
    EXPECT_EQ(list.items[1].kind, Kind::Rect);
    EXPECT_EQ(list.items[2].kind, Kind::PopClip);
}

TEST(DrawListTest, TurnedNodesReportTheirAngleAndTheScreenFollowsTheWindow) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(engine::Vec2{1920, 1200}));
    auto& n = engine::Node::create("Wheel");
    n.transform().setSize({100, 100});
    n.transform().setLocalEulerAngles({0, 0, 30});
    n.add<engine::Image>().setSprite("wheel");
    const auto& list = shown(engine);
    // The window is 1.5 times 1280 wide, and 1200 / 1.5 = 800. The width stays at 1280 units and
    // the taller window shows as extra height, which moves the centre to 640, 400.
    EXPECT_EQ(list.screen, (engine::Vec2{1280, 800}));
    EXPECT_NEAR(list.items[0].angle, 30, 1e-3);
    EXPECT_NEAR(list.items[0].rect.centre().x, 640, 1e-3);
    EXPECT_NEAR(list.items[0].rect.centre().y, 400, 1e-3);
}

}  // namespace

namespace {

TEST(DrawListTest, ATurnedItemKeepsItsOwnSizeBesideItsBoundingBox) {
    // At 45 degrees the bounding box of a card cannot tell its width from its height; the item says them.
    struct Case {
        float degrees;
        engine::Vec3 scale;
    };
    // A fresh engine for each case leaves the card as the only node, so its item is the first one.
    for (Case c : {Case{0, {1, 1, 1}}, Case{45, {1, 1, 1}}, Case{45, {2, 0.5f, 1}}, Case{-30, {1.5f, 1.5f, 1}}}) {
        engine::Engine engine;
        auto& card = engine::Node::create("Card");
        card.transform().setSize({60, 90});
        card.transform().setLocalScale(c.scale);
        card.transform().setLocalEulerAngles({0, 0, c.degrees});
        card.add<engine::Image>().setSprite("card_14");
        const auto& item = shown(engine).items.at(0);
        // The extent is the size times the scale, whatever the angle: a scale of 2 by 0.5 gives
        // 120 by 45. By contrast, the bounding box of the unscaled card at 45 degrees is about 106
        // both ways.
        EXPECT_NEAR(item.extent.x, 60 * c.scale.x, 1e-3) << c.degrees;
        EXPECT_NEAR(item.extent.y, 90 * c.scale.y, 1e-3) << c.degrees;
        // The bounding box is at least as wide as the card's turned top edge; the small addition
        // allows for rounding.
        EXPECT_GE(item.rect.w + 1e-3, item.extent.x * std::fabs(std::cos(c.degrees * 3.14159265f / 180)));
    }
}

// Logic runs for each frame of a long advance, but only the last state is presented. The mover
// adds 1 to x per update, so its position counts the updates that ran.
TEST(DrawListTest, ABatchOfFramesDrawsOnceWithTheFinalState) {
    engine::Engine engine;
    auto& n = engine::Node::create("N");
    n.transform().setSize({10, 10});
    n.add<engine::Image>();
    struct Mover : engine::Behaviour {
        void update() override { transform().setLocalX(transform().localPosition().x + 1); }
    };
    n.add<Mover>();
    std::size_t before = engine.headless()->framesPresented();
    engine.advance(35.0);  // 2,100 frames of logic
    EXPECT_EQ(engine.headless()->framesPresented(), before + 1);
    // A node 10 wide at the centre starts at 640 - 5 = 635 and has then moved by one unit for each
    // of the 2,100 frames.
    EXPECT_NEAR(engine.headless()->lastDrawList().items[0].rect.x, 635 + 2100, 1e-2);
    engine.frames(3);
    // The three frames of one frames() call also count as a single presentation.
    EXPECT_EQ(engine.headless()->framesPresented(), before + 2);
}

// Holding decorations as shown says whether the lists lined up and whether any decoration it took differed: the
// engine keeps a list for the next frames only where it is what the walk gave.
TEST(DrawListTest, HoldingDecorationsSaysWhetherAnyDiffered) {
    // The other fields keep their defaults, so two items from here differ only in kind, ambient
    // flag or angle.
    auto item = [](Kind kind, bool ambient, float angle) {
        engine::DrawItem i;
        i.kind = kind;
        i.ambient = ambient;
        i.angle = angle;
        return i;
    };
    const engine::DrawItem felt = item(Kind::Sprite, false, 0), glow = item(Kind::Sprite, true, 10);
    struct Case {
        const char* what;
        std::vector<engine::DrawItem> walked, shown;
        bool linedUp, changed;
    };
    const Case cases[] = {
        {"no decoration", {felt}, {felt}, true, false},
        {"a decoration as shown", {felt, glow}, {felt, glow}, true, false},
        {"a decoration turned on", {felt, item(Kind::Sprite, true, 20)}, {felt, glow}, true, true},
        {"an item more", {felt, glow, felt}, {felt, glow}, false, false},
        {"a decoration in place of a picture", {felt, glow}, {felt, felt}, false, false},
    };
    for (const Case& c : cases) {
        engine::DrawList walked, shownList;
        walked.items = c.walked;
        shownList.items = c.shown;
        // A copy, because holdAmbientAs changes the list it is called on.
        const engine::DrawList before = walked;
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the check below.
        bool changed = !c.changed;
        EXPECT_EQ(walked.holdAmbientAs(shownList, &changed), c.linedUp) << c.what;
        if (!c.linedUp) {
            EXPECT_EQ(walked, before) << c.what << ": changed although the lists do not line up";
            continue;
        }
        EXPECT_EQ(changed, c.changed) << c.what;
        // After a successful hold the list equals the shown one: the glow walked at angle 20 is
        // back at 10, and changed is what still tells that it differed.
        EXPECT_EQ(walked, shownList) << c.what;
    }
}

}  // namespace
