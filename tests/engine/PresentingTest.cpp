// The engine presents a frame only when its picture differs from the one on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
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

}  // namespace
}  // namespace engine
