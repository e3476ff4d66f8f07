#include "lobby/ShowcaseScene.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "lobby/Showcase.h"

namespace {

struct ShowcaseRig {
    engine::Engine engine;
    ShowcaseRig() {
        Showcase::registerScene();
        engine::Scenes::load(Showcase::SCENE);
        engine.frames(2);
    }
    ~ShowcaseRig() { engine::Scenes::remove(Showcase::SCENE); }
    bool shows(const char* text) const { return engine.lastDrawList().findText(text) != nullptr; }
};

TEST(ShowcaseSceneTest, PlayButtonTogglesThePulsingPlayedLabel) {
    ShowcaseRig rig;
    engine::Node* play = engine::Node::find("PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(rig.shows(ShowcaseScene::PLAYED_TEXT));
    rig.engine.frames(1);
    EXPECT_FALSE(rig.engine.frameChanged());  // the still showcase draws nothing new

    ASSERT_TRUE(engine::testing::click(*play));
    EXPECT_TRUE(rig.shows(ShowcaseScene::PLAYED_TEXT));
    // It keeps moving while shown: every frame is a new picture.
    for (int i = 0; i < 30; ++i) {
        rig.engine.frames(1);
        EXPECT_TRUE(rig.engine.frameChanged()) << i;
    }

    ASSERT_TRUE(engine::testing::click(*play));
    EXPECT_FALSE(rig.shows(ShowcaseScene::PLAYED_TEXT));
    rig.engine.frames(1);
    EXPECT_FALSE(rig.engine.frameChanged());

    ASSERT_TRUE(engine::testing::click(*play));  // and again
    EXPECT_TRUE(rig.shows(ShowcaseScene::PLAYED_TEXT));
}

// The behaviour binds by name, so a look without the button leaves it inert rather than broken.
TEST(ShowcaseSceneTest, WithoutAPlayButtonNothingIsBound) {
    engine::Engine engine;
    auto& scene = ShowcaseScene::attach();
    engine.frames(2);
    EXPECT_FALSE(scene.played());
    EXPECT_EQ(engine.lastDrawList().findText(ShowcaseScene::PLAYED_TEXT), nullptr);
}

}  // namespace
