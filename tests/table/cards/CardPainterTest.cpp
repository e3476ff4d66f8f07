#include "table/cards/CardPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "games/chan/CardChanView.h"
#include "support/SdlRig.h"
#include "table/cards/Resource.h"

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

// Where a back shows, the faces that may be turned over there are named to be painted ahead: the 52 by the
// table's own names, or the Chan faces; a face names none.
TEST(CardPainterTest, ABackNamesTheFacesTurnedOverWhereItShows) {
    CardPainter painter;
    const std::vector<std::string> deck = painter.alike(Resource::CARD_BACK);
    ASSERT_EQ(deck.size(), 52u);
    for (int code = 1; code <= 52; ++code)
        EXPECT_NE(std::find(deck.begin(), deck.end(), Resource::getCardSprite(code)), deck.end()) << code;
    const std::vector<std::string> chan = painter.alike(CardChanView::BACK);
    for (int code = 1; code <= 100; ++code)
        EXPECT_NE(std::find(chan.begin(), chan.end(), CardChanView::spriteOf(code)), chan.end()) << code;
    for (const auto* names : {&deck, &chan})
        for (const std::string& name : *names) EXPECT_TRUE(painter.paints(name)) << name;
    EXPECT_TRUE(painter.alike("card_14").empty());
    EXPECT_TRUE(painter.alike("ven2").empty());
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

// A Chan card's digit reads the same at both ends, so a six is a six at the bottom too: its ink sits low in its
// box (the loop), a nine's high. The chi chi cards have their own red face, not a green "0 VEN".
TEST(CardPainterTest, ChanCardsReadTheSameAtBothEndsAndChiChiHasItsOwnFace) {
    sdltest::Rig rig;
    engine::Subscription cards = CardPainter::install();
    const float W = 88, H = 296, TOP = 100;
    const struct {
        const char* sprite;
        float x;
    } shown[] = {{"ven6", 200}, {"van9", 400}, {"ven0", 600}};
    for (const auto& c : shown) at(c.sprite, {c.x, TOP, W, H}).add<engine::Image>().setSprite(c.sprite);
    auto px = rig.shot();
    auto inky = [&](int x, int y) { return channel(px.at(x, y), 16) + channel(px.at(x, y), 8) < 300; };
    // Where the ink of the band [from, to) of the card's height lies within its own box: 0 top .. 1 bottom.
    auto lowness = [&](float x, float from, float to) {
        int y0 = 1 << 20, y1 = -1;
        double sum = 0, n = 0;
        for (int y = static_cast<int>(TOP + H * from); y < static_cast<int>(TOP + H * to); ++y)
            for (int xx = static_cast<int>(x + W * 0.2f); xx < static_cast<int>(x + W * 0.8f); ++xx)
                if (inky(xx, y)) y0 = std::min(y0, y), y1 = std::max(y1, y), sum += y, ++n;
        return n > 0 && y1 > y0 ? (sum / n - y0) / (y1 - y0) : -1.0;
    };
    EXPECT_GT(lowness(200, 0.1f, 0.3f), 0.5) << "the six at the top";
    EXPECT_GT(lowness(200, 0.7f, 0.9f), 0.5) << "the six at the bottom";
    EXPECT_LT(lowness(400, 0.1f, 0.3f), 0.5) << "the nine at the top";
    EXPECT_LT(lowness(400, 0.7f, 0.9f), 0.5) << "the nine at the bottom";

    int red = 0, green = 0;
    for (int y = static_cast<int>(TOP); y < static_cast<int>(TOP + H); ++y)
        for (int x = 600; x < 600 + static_cast<int>(W); ++x) {
            red += near(px.at(x, y), 200, 16, 46, 50);
            green += near(px.at(x, y), 30, 94, 58, 30);
        }
    EXPECT_GT(red, 400) << "chi chi is red";
    EXPECT_EQ(green, 0) << "no green of a ven card";
}

TEST(CardPainterTest, WithoutThePainterCardsAreQuietStandIns) {
    sdltest::Rig rig;
    at("Heart", {450, 100, 120, 168}).add<engine::Image>().setSprite("a_1co");
    auto px = rig.shot();
    EXPECT_FALSE(near(px.at(510, 184), 200, 16, 46, 40));
    EXPECT_LT(channel(px.at(505, 230), 16), 90);  // dim, not a white card
}

}  // namespace
