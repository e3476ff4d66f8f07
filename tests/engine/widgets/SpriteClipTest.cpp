// A sprite clip's frames after its first are asked to be decoded ahead when it plays, so that the frames of the
// window that step it through them decode none; played again, it asks again (those decoded meanwhile cost the store
// a look-up each).
#include "engine/widgets/SpriteClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Image.h"

namespace {

TEST(SpriteClipTest, PlayingAClipAsksForItsLaterFramesToBeDecodedAhead) {
    engine::Engine engine;
    auto& backend = dynamic_cast<engine::HeadlessBackend&>(engine.backend());
    engine::Node& face = engine::Node::create("Face");
    face.add<engine::Image>();
    auto& clip = face.add<engine::SpriteClip>();
    clip.setFrames("banner_", 4).setFrameRate(10).setLoop(false);
    clip.play();
    EXPECT_EQ(face.get<engine::Image>()->sprite(), "banner_0");
    EXPECT_EQ(backend.preparedSprites(), (std::vector<std::string>{"banner_1", "banner_2", "banner_3"}));
    engine.advance(0.5, 0.1);
    EXPECT_EQ(backend.preparedSprites().size(), 3u) << "asked once a play";
    // One frame alone has nothing to decode ahead.
    clip.setFrames({"still"});
    clip.play();
    EXPECT_EQ(backend.preparedSprites().size(), 3u);
}

}  // namespace
