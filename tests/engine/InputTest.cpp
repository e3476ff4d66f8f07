/*
 * Sends made-up taps, drags, pointer moves and key presses into a small scene and checks which
 * widget reacts. The callbacks of the widgets write into one shared log, so comparing it with an
 * expected list checks the receiver, the order and the absence of extra calls together. The
 * fixture is built anew for each test, but within a test both the scene and the log carry over
 * from step to step. Positions are screen pixels with the canvas centre at (640, 360) and y
 * growing downwards.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/testing/Sight.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/DragHandler.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"

namespace {

using Log = std::vector<std::string>;

// A scene of two overlapping buttons under a canvas, each with a label.
struct InputTest : testing::Test {
    // The order of these members matters: button() runs while back and front are being initialised
    // and uses the engine and the canvas, so those come first. Front is made after back and is
    // therefore drawn over it.
    Log log;
    engine::Engine engine;
    engine::Node& canvas = engine::Node::create("Canvas");
    engine::Node& back = button("Back", {0, 0}, {300, 200});
    engine::Node& front = button("Front", {50, 0}, {100, 100});

    engine::Node& button(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        canvas.add<engine::Canvas>();
        auto& n = canvas.addChild(name);
        n.transform().setSize(size);
        n.transform().setAnchoredPosition(at);
        n.add<engine::Image>();
        auto& button = n.add<engine::Button>();
        // The name is captured by copy, because the parameter refers to a temporary string that is
        // gone when the click comes.
        button.own(button.onClick([this, name] { log.push_back(name); }));
        auto& label = n.addChild("Text");
        // Anchors from corner to corner stretch the label over the whole button, so a tap on the
        // button's middle meets the label first.
        label.transform().setAnchors({0, 0}, {1, 1});
        label.add<engine::Text>().setText(name);
        return n;
    }
};

TEST_F(InputTest, TopmostWidgetGetsTheTapAndLabelsPassItToTheirButton) {
    EXPECT_TRUE(engine::testing::click(front));
    EXPECT_TRUE(engine::testing::click(front.child("Text")));
    // x = 520 is inside the back button, 490 to 790, and outside the front one, 640 to 740.
    EXPECT_TRUE(engine::testing::clickAt({640 - 120, 360}));  // only the back button there
    EXPECT_EQ(log, (Log{"Front", "Front", "Back"}));
    front.setAsFirstSibling();  // now drawn below: the back button is on top
    // The tap is still sent and lands on the back button, as the log shows; false says only that
    // the widget aimed at did not get it.
    EXPECT_FALSE(engine::testing::click(front));
    EXPECT_EQ(log.back(), "Back");
}

TEST_F(InputTest, NothingReactsWhereItShouldNot) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    std::vector<Case> cases = {
        {"inactive", [&] { front.setActive(false); }},
        {"not interactable", [&] { front.get<engine::Button>()->setInteractable(false); }},
        {"button disabled", [&] { front.get<engine::Button>()->setEnabled(false); }},
    };
    for (auto& c : cases) {
        c.change();
        // The back button lies under the middle of the front one and could take the tap itself,
        // which would hide what is being checked.
        back.setActive(false);
        log.clear();
        engine::testing::click(front);
        EXPECT_TRUE(log.empty()) << c.what;
        // Undoes whichever change the case made, so the next one starts from a working button.
        front.setActive(true);
        front.get<engine::Button>()->setInteractable(true);
        front.get<engine::Button>()->setEnabled(true);
        back.setActive(true);
    }
    canvas.get<engine::Canvas>()->setReceivesPointer(false);  // a dialog in front switched the canvas off
    EXPECT_FALSE(engine::testing::click(front));
    EXPECT_TRUE(log.empty());
    canvas.get<engine::Canvas>()->setReceivesPointer(true);
    // x = 740 is the right edge of the front button, which still counts as part of it: the log
    // gets Front, not Back.
    EXPECT_TRUE(engine::testing::clickAt({640 + 100, 360}));
    engine::testing::clickAt({10, 10});  // nothing there
    EXPECT_EQ(log, (Log{"Front"}));
}

// A fan of cards turned about a point below them, each drawn over the one before: a tap on what shows of a card
// takes that card, not the one whose box around its turned picture reaches there; a card seen edge-on takes none.
TEST_F(InputTest, TurnedWidgetsTakeTapsOnTheirOwnTurnedRectangles) {
    back.setActive(false);
    front.setActive(false);
    constexpr int CARDS = 9;
    std::vector<engine::Node*> fan;
    for (int i = 0; i < CARDS; ++i) {
        auto& card = canvas.addChild("Card" + std::to_string(i));
        card.transform().setSize({55, 185});
        // A pivot at -0.4 of the height lies 74 px below the card's lower edge (0.4 * 185). The
        // cards share that point and differ only in their angle.
        card.transform().setPivot({0.5f, -0.4f});
        card.transform().setAnchoredPosition({0, -200});
        // From 48 degrees for card 0 through 0 for card 4 to -48 for card 8. Middles of neighbours
        // are about 35 px apart, less than the width of 55, so a card partly covers the one before
        // it.
        card.transform().setLocalEulerAngles({0, 0, 48.0f - 12.0f * static_cast<float>(i)});
        card.add<engine::Image>();
        auto& button = card.add<engine::Button>();
        button.own(button.onClick([this, i] { log.push_back(std::to_string(i)); }));
        fan.push_back(&card);
    }
    engine.frames(1);
    Log expected;
    for (int i = 0; i < CARDS; ++i) {
        // A point where the card itself shows, not the middle of its rectangle; there may be none,
        // hence the check before it is used.
        const auto at = engine::testing::visibleMiddle(*fan[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(at) << i;
        engine::testing::clickAt(*at);
        expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(log, expected);

    // One card alone, turned 45 degrees: the corner of its box is not the card.
    for (auto* card : fan) card->setActive(false);
    auto& lone = *fan[0];
    lone.setActive(true);
    // Back to a pivot in the middle, so the card turns in place instead of swinging about a point
    // below it.
    lone.transform().setPivot({0.5f, 0.5f});
    lone.transform().setAnchoredPosition({0, 0});
    lone.transform().setLocalEulerAngles({0, 0, 45});
    engine.frames(1);
    // The upright box around the turned card, about 170 px each way ((55 + 185) * 0.707). The card
    // touches its sides but leaves its corners empty, so a point 4 px in from a corner misses it.
    const engine::Rect box = lone.transform().screenRect();
    log.clear();
    EXPECT_FALSE(engine::testing::clickAt({box.x + 4, box.y + 4}));
    EXPECT_TRUE(engine::testing::clickAt(box.centre()));
    lone.transform().setLocalEulerAngles({0, 90, 0});  // edge-on
    // Turned 90 degrees about the vertical axis the card has no width on the screen, so even 5 px
    // from its middle there is nothing to hit.
    EXPECT_FALSE(engine::testing::clickAt(box.centre() + engine::Vec2{5, 0}));
    EXPECT_EQ(log, (Log{"0"}));
}

TEST_F(InputTest, ReleaseElsewhereIsNoTap) {
    back.setActive(false);
    // Pressed on the front button and let go at x = 1040, far beyond its edge at 740.
    engine::testing::drag(front, {{640 + 400, 360}});
    EXPECT_TRUE(log.empty());
}

// A card: tapped through its button, dragged through its drag handler, on the same node.
TEST_F(InputTest, TapArrivesBeforeTheEndOfADragReleasedOverTheSameWidget) {
    back.setActive(false);
    auto& drag = front.add<engine::DragHandler>();
    drag.own(drag.onBeginDrag([&](auto&) { log.push_back("begin"); }));
    drag.own(drag.onDrag([&](auto& d) { log.push_back("drag " + std::to_string(int(d.delta.x))); }));
    drag.own(drag.onEndDrag([&](auto&) { log.push_back("end"); }));
    // The offsets count from where the press began, while the handler gets the change since the
    // last move: 20, then 30 - 20 = 10, then 10 - 30 = -20. The release is 10 px from the middle,
    // still on the card, so the button takes its tap too.
    engine::testing::dragBy(front, {{20, 0}, {30, 0}, {10, 0}});
    EXPECT_EQ(log, (Log{"begin", "drag 20", "drag 10", "drag -20", "Front", "end"}));
}

TEST_F(InputTest, DraggingAListCancelsTheTapOnItsRow) {
    canvas.addChild("List");
    auto& listNode = *canvas.findChild("List");
    listNode.transform().setSize({400, 300});
    auto& view = listNode.add<engine::ScrollView>();
    auto& content = view.content();
    content.add<engine::VerticalLayout>();
    for (int i = 0; i < 10; ++i) {
        auto& row = content.addChild("Row" + std::to_string(i));
        row.transform().setSize({400, 100});
        row.add<engine::Image>();
        auto& rowButton = row.add<engine::Button>();
        rowButton.own(rowButton.onClick([this, i] { log.push_back("row " + std::to_string(i)); }));
    }
    back.setActive(false);
    front.setActive(false);
    // The layout needs a frame to place the rows and size the content: ten rows of 100 make the
    // 1000 checked next.
    engine.frames(1);
    EXPECT_NEAR(content.transform().size().y, 1000, 1e-3);
    engine::Node& row0 = *content.findChild("Row0");
    // Moving up by 120 in all scrolls the list by 120. Unlike a drag handler on the button's own
    // node, the list's drag takes the press away from the row, so no tap follows.
    engine::testing::dragBy(row0, {{0, -60}, {0, -120}});
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(view.offset(), 120, 1e-3);
    // Rows scrolled out of the view are clipped: a tap there reaches nothing.
    engine::Rect viewRect = listNode.transform().screenRect();
    // Row 0 now lies wholly above the view's top edge. 10 px below that edge is 130 px into the
    // content, which is row 1 (100 to 200).
    EXPECT_FALSE(engine::testing::clickAt({640, viewRect.y - 10}));
    EXPECT_TRUE(engine::testing::clickAt({640, viewRect.y + 10}));  // row 1 is at the top now
    EXPECT_EQ(log, (Log{"row 1"}));
    // 0 is the bottom end of the list: 1000 of content less 300 of view leaves an offset of 700.
    view.setVerticalNormalizedPosition(0);
    EXPECT_NEAR(view.offset(), 700, 1e-3);
}

// The mouse over a button, holding it, leaving it; the button switched off, and hidden while hovered.
TEST_F(InputTest, ButtonsShowWhetherTheyAreHoveredPressedOrDisabled) {
    using engine::PointerEvent;
    auto& button = *front.get<engine::Button>();
    auto& image = *front.get<engine::Image>();
    // Not white, so that a tint multiplied into the colour can be told from one that replaces it.
    image.setColour(engine::Colour(1, 0.5f, 1));
    engine::ButtonLook look = engine::ButtonLook::family("btn");
    look.disabled.clear();  // the normal sprite, dimmed
    look.disabledTint = engine::Colour(0.5f, 0.5f, 0.5f, 0.5f);
    button.setLook(look);
    engine::Vec2 over = front.transform().screenRect().centre(), away{10, 10};
    auto pointer = [](PointerEvent::Type type, engine::Vec2 at) { engine::testing::send(PointerEvent{type, at, 0}); };
    struct Step {
        const char* what;
        std::function<void()> act;
        engine::Button::State state;
        const char* sprite;
    };
    const std::vector<Step> steps = {
        {"at first", [] {}, engine::Button::State::Normal, "btn"},
        {"mouse over", [&] { pointer(PointerEvent::Type::Move, over); }, engine::Button::State::Hovered, "btn_hover"},
        {"held", [&] { pointer(PointerEvent::Type::Down, over); }, engine::Button::State::Pressed, "btn_pressed"},
        {"released", [&] { pointer(PointerEvent::Type::Up, over); }, engine::Button::State::Hovered, "btn_hover"},
        {"mouse away", [&] { pointer(PointerEvent::Type::Move, away); }, engine::Button::State::Normal, "btn"},
        {"switched off", [&] { button.setInteractable(false); }, engine::Button::State::Disabled, "btn"},
        {"on again, hovered", [&] { button.setInteractable(true), pointer(PointerEvent::Type::Move, over); },
         engine::Button::State::Hovered, "btn_hover"},
        {"hidden while hovered", [&] { front.setActive(false); }, engine::Button::State::Normal, "btn"},
    };
    // The steps build on each other: each begins in the state the one before left, so their order
    // cannot be changed. Held and then released over the button, they make up one whole tap.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(button.state(), step.state) << step.what;
        EXPECT_EQ(image.sprite(), step.sprite) << step.what;
    }
    // Tints multiply the colour the image had: the disabled look dims it.
    button.setInteractable(false);
    // Channel by channel: 1 * 0.5, 0.5 * 0.5, 1 * 0.5, and the alpha 1 * 0.5.
    EXPECT_EQ(image.colour(), engine::Colour(0.5f, 0.25f, 0.5f, 0.5f));
    button.setInteractable(true);
    // The exact first colour comes back, so the tint is worked out from the image's own colour and
    // does not pile up with each change of state.
    EXPECT_EQ(image.colour(), engine::Colour(1, 0.5f, 1));
    EXPECT_EQ(log, (Log{"Front"}));  // the one tap of the steps
}

TEST_F(InputTest, KeysReachListenersAndThePressedSetOfTheFrame) {
    Log keys;
    auto listener = engine.input().addKeyListener(
        [&](const engine::KeyEvent& k) { keys.push_back(k.key == engine::Key::Escape ? "escape" : "other"); });
    struct Probe : engine::Behaviour {
        int escapes = 0;
        // Adds one for each frame in which the key counts as pressed, so a key that stayed in the
        // set would give 2 over the two frames below.
        void update() override { escapes += engine::Engine::current().input().keyPressed(engine::Key::Escape); }
    };
    auto& probe = engine::Node::create("Probe").add<Probe>();
    engine::testing::pressKey(engine::Key::Escape);
    engine.frames(2);
    EXPECT_EQ(keys, (Log{"escape"}));
    EXPECT_EQ(probe.escapes, 1);
    // The callback refers to the local list of keys, while the engine belongs to the fixture and
    // outlives it; the listener has to go before the list does.
    listener.reset();
}

}  // namespace
