#include "table/cards/CardPainter.h"

#include <gtest/gtest.h>

#include "engine/widgets/Image.h"
#include "support/SdlRig.h"

namespace {

using sdltest::at;
using sdltest::BACKGROUND;
using sdltest::channel;
using sdltest::near;

TEST(CardPainterTest, PaintsCardNamesOnly) {
    CardPainter painter;
    for (const char* card : {"a_1bich", "a_12co", "card_back", "card_14", "ven2"})
        EXPECT_TRUE(painter.paints(card)) << card;
    for (const char* other : {"btn_play", "table_felt", "panel_info", "card_53", ""})
        EXPECT_FALSE(painter.paints(other)) << other;
}

TEST(CardPainterTest, FacesAndBackAsTheTableShowsThem) {
    sdltest::Rig rig;
    engine::Subscription cards = CardPainter::install();
    at("Ace", {300, 100, 120, 168}).add<engine::Image>().setSprite("a_1bich");
    at("Heart", {450, 100, 120, 168}).add<engine::Image>().setSprite("a_1co");
    at("Back", {600, 100, 120, 168}).add<engine::Image>().setSprite("card_back");
    at("Nine", {750, 100, 120, 168}).add<engine::Image>().setSprite("a_9ro");
    auto px = rig.shot();

    // A light body, the suit large in the middle in its colour, the back dark blue.
    EXPECT_TRUE(near(px.at(305, 230), 240, 240, 235, 20));
    EXPECT_LT(channel(px.at(360, 184), 16), 60);                                // the black spade
    EXPECT_TRUE(near(px.at(510, 184), 200, 16, 46, 40));                        // the red heart
    EXPECT_GT(channel(px.at(620, 130), 0), channel(px.at(620, 130), 16) + 40);  // blue back
    // Corners are rounded: the table shows through.
    EXPECT_EQ(px.at(300, 100), BACKGROUND);
    EXPECT_EQ(px.at(600, 100), BACKGROUND);
    // A number card: red pips in the columns, the middle of the card between them left light.
    int redPixels = 0;
    for (int y = 130; y < 240; ++y)
        for (int x = 790; x < 830; ++x) redPixels += near(px.at(x, y), 200, 16, 46, 50) ? 1 : 0;
    EXPECT_GT(redPixels, 200);
    EXPECT_TRUE(near(px.at(810, 200), 240, 240, 235, 24));
}

TEST(CardPainterTest, WithoutThePainterCardsAreQuietStandIns) {
    sdltest::Rig rig;
    at("Heart", {450, 100, 120, 168}).add<engine::Image>().setSprite("a_1co");
    auto px = rig.shot();
    EXPECT_FALSE(near(px.at(510, 184), 200, 16, 46, 40));
    EXPECT_LT(channel(px.at(505, 230), 16), 90);  // dim, not a white card
}

}  // namespace
