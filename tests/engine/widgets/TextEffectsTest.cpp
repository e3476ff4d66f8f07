/*
 * Checks how a text widget's gradient, shadow and fading reach the draw list, in which differently
 * coloured runs are separate items, and that both effects can be switched off and the gradient
 * brought back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Colour;
using engine::DrawItem;

const Colour GOLD = Colour::rgba(255, 220, 100), AMBER = Colour::rgba(200, 100, 0);

TEST(TextEffectsTest, GradientAndShadowTravelInTheDrawListAndSwitchOnAndOff) {
    engine::Engine engine;
    auto& n = engine::Node::create("Title");
    n.transform().setSize({400, 40});
    auto& t = n.add<engine::Text>();
    t.setText("<color=#00ff00>+</color>1,000").setColour(Colour(1, 1, 1, 0.5f));
    t.setGradient(GOLD, AMBER).setShadow(Colour(0, 0, 0, 0.8f), {2, 3});
    n.setAlpha(0.5f);
    engine.frames(1);
    const DrawItem* marked = engine.lastDrawList().findText("+");
    const DrawItem* plain = engine.lastDrawList().findText("1,000");
    ASSERT_TRUE(marked && plain);
    // The gradient takes the widget's colour, faded by its alpha and the node's; a markup colour keeps its own.
    EXPECT_TRUE(plain->gradient);
    // The widget's alpha of 0.5 times the node's 0.5 gives 0.25. The shadow below is faded by both
    // as well: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_EQ(plain->colour, GOLD.withAlpha(0.25f));
    EXPECT_EQ(plain->colourBottom, AMBER.withAlpha(0.25f));
    EXPECT_FALSE(marked->gradient);
    EXPECT_EQ(marked->colour, Colour(0, 1, 0, 0.25f));
    for (const DrawItem* item : {marked, plain}) {
        EXPECT_TRUE(item->shadow);
        EXPECT_EQ(item->shadowColour, Colour(0, 0, 0, 0.2f));
        EXPECT_EQ(item->shadowOffset, (engine::Vec2{2, 3}));
    }

    t.setGradientEnabled(false).setShadowEnabled(false);
    engine.frames(1);
    // Looked up again because the new frame has its own draw list, and the pointers found earlier
    // belong to the one before.
    plain = engine.lastDrawList().findText("1,000");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->gradient);
    EXPECT_FALSE(plain->shadow);
    // With the gradient off, the widget's own white shows again, under the same fading.
    EXPECT_EQ(plain->colour, Colour(1, 1, 1, 0.25f));
    t.setGradientEnabled(true);  // the colours were kept
    engine.frames(1);
    EXPECT_EQ(engine.lastDrawList().findText("1,000")->colourBottom, AMBER.withAlpha(0.25f));
}

}  // namespace
