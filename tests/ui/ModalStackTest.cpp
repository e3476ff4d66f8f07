#include "ui/ModalStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace {

using Log = std::vector<std::string>;
using ui::ModalKind;

// A scene with one full-screen button, and a stack over it whose layers each hold a small button at the centre.
struct ModalStackTest : testing::Test {
    engine::Engine engine;
    Log log;
    engine::Node& scene = engine::Node::create("Scene");
    ui::ModalStack& stack = ui::ModalStack::current();

    ModalStackTest() {
        scene.transform().setAnchors({0, 0}, {1, 1});
        scene.add<engine::Image>();
        auto& b = scene.add<engine::Button>();
        b.own(b.onClick([this] { log.push_back("scene"); }));
        engine.frames(1);
    }
    ui::Modal open(const ModalKind& kind, const std::string& name, ui::ModalOptions options = {}) {
        return stack.push(
            kind,
            [this, name](engine::Node& layer) {
                auto& panel = layer.child("Panel");
                panel.transform().setSize({200, 100});
                panel.add<engine::Image>().setSprite(name);
                auto& b = panel.add<engine::Button>();
                b.own(b.onClick([this, name] { log.push_back(name); }));
            },
            std::move(options));
    }
    // Clicks near the top-left corner, away from every layer's panel.
    void clickScene() { engine::testing::clickAt({20, 20}); }
    void clickCentre() { engine::testing::clickAt({640, 360}); }
    // The order layers draw in, bottom to top, by their sprites.
    Log drawn() {
        engine.frames(1);
        Log out;
        for (auto& item : engine.lastDrawList().items)
            if (item.kind == engine::DrawItem::Kind::Sprite) out.push_back(item.sprite);
        return out;
    }
};

TEST_F(ModalStackTest, LayersStackByKindThenByOrderOverTheScene) {
    // Opened in the reverse of their kinds' order, and a second dialog last.
    ui::Modal first = open(ModalKind::DIALOG, "dialog 1");
    ui::Modal toast = open(ModalKind::TOAST, "toast");
    open(ModalKind::WAITING_OVERLAY, "waiting");
    open(ModalKind::NOTICE_BAR, "notice");
    open(ModalKind::DIALOG, "dialog 2");
    engine::Node::create("Made after the stack").add<engine::Image>().setSprite("late");
    EXPECT_EQ(drawn(), (Log{"late", "notice", "waiting", "toast", "dialog 1", "dialog 2"}));
    EXPECT_EQ(stack.size(), 5u);
    EXPECT_EQ(stack.top().node()->findChild("Panel")->get<engine::Image>()->sprite(), "dialog 2");
    clickCentre();
    EXPECT_EQ(log, (Log{"dialog 2"}));  // only the top one takes the click

    // A raised layer goes above the others of its kind, never above a higher kind.
    stack.raise(first);
    stack.raise(toast);
    EXPECT_EQ(drawn(), (Log{"late", "notice", "waiting", "toast", "dialog 2", "dialog 1"}));
    clickCentre();
    EXPECT_EQ(log, (Log{"dialog 2", "dialog 1"}));
}

TEST_F(ModalStackTest, CanvasBelowTakesNoPointerWhileALayerThatBlocksIsShown) {
    struct Case {
        const ModalKind* kind;
        bool blocks;
    };
    for (Case c : {Case{&ModalKind::DIALOG, true}, Case{&ModalKind::WAITING_OVERLAY, true},
                   Case{&ModalKind::TOAST, false}, Case{&ModalKind::NOTICE_BAR, false}}) {
        log.clear();
        ui::Modal m = open(*c.kind, c.kind->name);
        EXPECT_EQ(stack.blocking(), c.blocks) << c.kind->name;
        clickScene();
        EXPECT_EQ(log, c.blocks ? Log{} : Log{"scene"}) << c.kind->name;
        m.node()->setActive(false);  // a hidden layer blocks nothing
        engine.frames(1);
        clickScene();
        m.close();
        EXPECT_FALSE(m.isOpen());
        clickScene();
        EXPECT_EQ(log, c.blocks ? (Log{"scene", "scene"}) : (Log{"scene", "scene", "scene"})) << c.kind->name;
    }
    // A toast over a dialog does not unblock the scene.
    log.clear();
    open(ModalKind::DIALOG, "dialog");
    open(ModalKind::TOAST, "toast");
    clickScene();
    EXPECT_TRUE(log.empty());
}

TEST_F(ModalStackTest, EscapeClosesTheTopDialogOnly) {
    Log closed;
    auto watch = [&](ui::Modal m, std::string name) {
        scene.get<engine::Button>()->own(m.onClosed([&closed, name] { closed.push_back(name); }));
    };
    watch(open(ModalKind::WAITING_OVERLAY, "waiting"), "waiting");
    watch(open(ModalKind::DIALOG, "lower"), "lower");
    watch(open(ModalKind::DIALOG, "upper"), "upper");
    watch(open(ModalKind::TOAST, "toast"), "toast");
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_EQ(closed, (Log{"upper"}));
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_EQ(closed, (Log{"upper", "lower"}));
    // The waiting overlay is on top now and does not close on Escape; nor does what lies under it.
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_EQ(closed, (Log{"upper", "lower"}));
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(drawn(), (Log{"waiting", "toast"}));

    // A dialog may take Escape to mean its own cancel.
    int cancels = 0;
    ui::ModalOptions o;
    o.onEscape = [&] { ++cancels; };
    ui::Modal asking = open(ModalKind::DIALOG, "asking", o);
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(asking.isOpen());
}

TEST_F(ModalStackTest, LayersCloseByHandleOwnerPopSelfDestructionAndSceneLoad) {
    engine::Scenes::add("Next", [] { engine::Node::create("Next scene"); });
    Log closed;
    engine::Subscriptions keep;
    auto watch = [&](ui::Modal m, std::string name) {
        keep += m.onClosed([&closed, name] { closed.push_back(name); });
        return m;
    };
    ui::Modal byHandle = watch(open(ModalKind::DIALOG, "by handle"), "by handle");
    byHandle.close();
    byHandle.close();  // once only
    { engine::Subscription owner = watch(open(ModalKind::DIALOG, "owned"), "owned").closer(); }
    watch(open(ModalKind::DIALOG, "popped"), "popped");
    EXPECT_TRUE(stack.pop());
    ui::Modal self = watch(open(ModalKind::DIALOG, "self"), "self");
    self.node()->destroy();
    engine.frames(1);
    ui::Modal stays =
        watch(open(ModalKind::WAITING_OVERLAY, "stays", {.keepAcrossScenes = true, .onEscape = nullptr}), "stays");
    watch(open(ModalKind::TOAST, "goes"), "goes");
    engine::Scenes::load("Next");
    EXPECT_EQ(closed, (Log{"by handle", "owned", "popped", "self", "goes"}));
    EXPECT_TRUE(stays.isOpen());
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(&ui::ModalStack::current(), &stack);  // the stack itself outlives the load
    EXPECT_EQ(engine.roots().back().get(), &stack.node());
    EXPECT_TRUE(stack.pop());
    EXPECT_FALSE(stack.pop());
    EXPECT_FALSE(stack.blocking());
    engine::Scenes::remove("Next");
}

TEST_F(ModalStackTest, UnknownTemplateOpensNothing) {
    ui::Modal m = stack.push(ModalKind::DIALOG, std::string("prefabs/NoSuchDialog"));
    EXPECT_FALSE(m.isOpen());
    EXPECT_EQ(stack.size(), 0u);
    EXPECT_FALSE(stack.blocking());
}

}  // namespace
