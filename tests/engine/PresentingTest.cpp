// The engine presents a frame only when its picture differs from the one on screen.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

struct Scene {
    Node* panel;
    Image* image;
    Text* label;
};

Scene still() {
    Node& panel = Node::create("Panel");
    panel.transform().setSize({300, 100});
    Image& image = panel.add<Image>();
    image.setSprite("panel_bg");
    Node& text = panel.addChild("Label");
    text.transform().setSize({280, 40});
    Text& label = text.add<Text>();
    label.setText("Bàn 12");
    return {&panel, &image, &label};
}

TEST(PresentingTest, OnlyAChangedPictureIsPresented) {
    struct Case {
        const char* change;
        std::function<void(Engine&, Scene&)> apply;
    };
    const Case cases[] = {
        {"text", [](Engine&, Scene& s) { s.label->setText("Bàn 13"); }},
        {"colour", [](Engine&, Scene& s) { s.image->setColour(Colour::rgba(200, 0, 0)); }},
        {"sprite", [](Engine&, Scene& s) { s.image->setSprite("panel_bg_on"); }},
        {"position",
         [](Engine&, Scene& s) {
             s.panel->transform().setAnchoredPosition({1, 0});
         }},
        {"hidden child", [](Engine&, Scene& s) { s.label->node().setActive(false); }},
        {"new node", [](Engine&, Scene&) { Node::create("Extra").add<Image>(); }},
        {"window shape",
         [](Engine& e, Scene&) {
             e.headless()->setWindowPixels({1280, 960});
         }},
    };
    for (const auto& c : cases) {
        Engine engine;
        Scene scene = still();
        engine.frames(1);
        ASSERT_EQ(engine.headless()->framesPresented(), 1u) << c.change;
        EXPECT_TRUE(engine.frameChanged()) << c.change;
        engine.frames(1);
        EXPECT_EQ(engine.headless()->framesPresented(), 1u) << c.change;
        EXPECT_FALSE(engine.frameChanged()) << c.change;

        c.apply(engine, scene);
        engine.frames(1);
        EXPECT_EQ(engine.headless()->framesPresented(), 2u) << c.change;
        EXPECT_TRUE(engine.frameChanged()) << c.change;
        EXPECT_EQ(engine.headless()->lastDrawList(), engine.lastDrawList()) << c.change;
        engine.frames(3);
        EXPECT_EQ(engine.headless()->framesPresented(), 2u) << c.change;
    }
}

// The picture is compared, not a record of edits: a change undone before the next frame presents nothing.
TEST(PresentingTest, AChangeUndoneBeforeTheFrameIsNotPresented) {
    Engine engine;
    Scene scene = still();
    engine.frames(1);
    scene.label->setText("Bàn 13");
    scene.image->setColour(Colour::rgba(200, 0, 0));
    scene.label->setText("Bàn 12");
    scene.image->setColour(Colour::white());
    engine.frames(1);
    EXPECT_EQ(engine.headless()->framesPresented(), 1u);
    EXPECT_NE(engine.lastDrawList().findText("Bàn 12"), nullptr);
}

// A component whose drawing fails while `failing` is set, as a text or picture too large to hold would.
struct FailingDrawing : Component {
    bool failing = true;
    void draw(DrawContext&) const override {
        if (failing) throw std::bad_alloc();
    }
};

// A failure while drawing is logged like any other; the frame and the frames after it go on, and the picture
// comes back once the fault is gone.
TEST(PresentingTest, AFailureWhileDrawingIsLoggedAndTheFramesGoOn) {
    std::vector<std::string> errors;
    Log::setSink([&](Log::Level level, const std::string& text) {
        if (level == Log::Level::Error) errors.push_back(text);
    });
    Engine engine;
    Scene scene = still();
    engine.frames(1);
    ASSERT_EQ(engine.headless()->framesPresented(), 1u);
    auto& failing = Node::create("Huge").add<FailingDrawing>();
    int ticks = 0;
    Subscription hook = Engine::addFrameHook([&] { ++ticks; });
    engine.frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine.headless()->framesPresented(), 1u);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("drawing failed"), std::string::npos) << errors.front();
    EXPECT_NE(engine.headless()->lastDrawList().findText("Bàn 12"), nullptr);  // the last picture stays

    failing.failing = false;
    scene.label->setText("Bàn 13");
    engine.frames(1);
    EXPECT_EQ(engine.headless()->framesPresented(), 2u);
    EXPECT_NE(engine.lastDrawList().findText("Bàn 13"), nullptr);
    Log::setSink({});
}

}  // namespace
}  // namespace engine
