/*
 * Checks two small pieces of the app by driving them directly: the hint rotation through a
 * replaced random source, and the fading images through manual time steps.
 */
#include "app/Hints.h"

#include <gtest/gtest.h>

#include "app/changeAsao.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"

namespace {

TEST(HintsTest, TheRotationStartsPastTheFirstAndPicksTheTableSection) {
    auto parsed = JSONNode::parse(R"(["<en>One</en><vi>Một</vi>", "Hai", "Ba"])");
    ASSERT_TRUE(parsed);
    for (int start : {0, 1}) {  // the two starting positions a list of three can draw
        // The stub fixes the draw, and the rotation begins one entry after it. With three entries
        // the bound is 2, so a draw of 0 starts at "Hai" and a draw of 1 at "Ba", which then wraps
        // round to "Một".
        Hints::randomBelow = [start](int bound) {
            EXPECT_EQ(bound, 2);
            return start;
        };
        Hints::Init(parsed.node());
        std::vector<std::string> shown;
        for (int i = 0; i < 4; ++i) shown.push_back(Hints::getNextHint());
        EXPECT_NE(shown[0], "Một");
        EXPECT_EQ(shown[3], shown[0]) << "cyclic";
        if (start == 1) {
            EXPECT_EQ(shown, (std::vector<std::string>{"Ba", "Một", "Hai", "Ba"}));
        }
    }
    // The stub goes before the next list because it expects a bound of 2. A list of one entry
    // repeats that entry.
    Hints::randomBelow = nullptr;
    Hints::Init(std::vector<std::string>{"Chỉ một"});
    EXPECT_EQ(Hints::getNextHint(), "Chỉ một");
    EXPECT_EQ(Hints::getNextHint(), "Chỉ một");
}

TEST(ChangeAsaoTest, SixteenImagesFadeTogetherAndStartAgain) {
    engine::Engine engine;
    auto& root = engine::Node::create("asao");
    std::vector<engine::Image*> images;
    for (int i = 0; i < 16; ++i) images.push_back(&root.addChild(std::to_string(i)).add<engine::Image>());
    auto& twinkle = root.add<changeAsao>();
    twinkle.start();
    twinkle.step(0.5f);
    // Alpha is cut to a whole step of 255: 0.5 * 255 = 127.5 gives 127, and below 0.19 * 255 =
    // 48.45 gives 48.
    for (auto* image : images) EXPECT_FLOAT_EQ(image->alpha(), 127.0f / 255.0f);
    twinkle.step(0.31f);  // 1 - 0.81 < 0.2: the first image fades, the rest are opaque again
    EXPECT_FLOAT_EQ(images[0]->alpha(), 48.0f / 255.0f);
    for (int i = 1; i < 16; ++i) EXPECT_FLOAT_EQ(images[i]->alpha(), 1.0f);
    EXPECT_EQ(twinkle.dtime, 0.0f);
}

}  // namespace
