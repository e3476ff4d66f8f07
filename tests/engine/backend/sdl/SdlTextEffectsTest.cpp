/*
 * Draws one line of text offscreen through the real engine and backend, then judges the text
 * effects from the pixels read back. Each test passes a styling function to TextShot, whose
 * constructor renders a single frame and keeps its pixels. The tests then pick out letters or
 * shadow by colour with where(), and compare the bounds it returns or average the colours inside
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Colour;

// Inclusive pixel bounds. The start values are inverted, so the first add() sets all four sides:
// after add(5, 7) alone, left and right are 5, top and bottom 7.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    bool any() const { return right >= 0; }
};

// One line of large text drawn by the software renderer at half a pixel per unit (640 pixels across).
struct TextShot {
    engine::SdlBackend::Pixels px;
    explicit TextShot(const std::function<void(engine::Text&)>& style) {
        engine::SdlBackend::Options o;
        o.mode = engine::SdlBackend::Mode::Offscreen;
        o.width = 640, o.height = 360;
        o.sound = false;
        std::string error;
        auto backend = engine::SdlBackend::create(o, &error);
        EXPECT_TRUE(backend) << error;
        // The engine takes over the backend below, so this plain pointer is kept for reading the
        // pixels, and is good only while the engine lives.
        engine::SdlBackend* sdl = backend.get();
        engine::Engine engine(std::move(backend));
        auto& n = engine::Node::create("Line");
        n.transform().setSize({1000, 200});
        auto& t = n.add<engine::Text>();
        t.setText("HHHH").setSize(120).setBold(true).setAlign(engine::TextAlign::Centre);
        // Runs after the defaults, so a test can override them, and before the frame that is read.
        style(t);
        engine.frames(1);
        px = sdl->readPixels();
    }
    // Where the pixels that pass the test lie.
    Ink where(const std::function<bool(int r, int g, int b)>& test) const {
        Ink ink;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                std::uint32_t p = px.at(x, y);
                if (test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) ink.add(x, y);
            }
        return ink;
    }
};

TEST(SdlTextEffectsTest, GradientLineChangesColourFromTopToBottom) {
    TextShot shot([](engine::Text& t) { t.setGradient(Colour(1, 0, 0), Colour(0, 0, 1)); });
    // Halfway down, an even blend has red and blue near 127 each, a sum of about 254, so the
    // middle rows pass as well as the ends.
    Ink ink = shot.where([](int r, int g, int b) { return r + b > 200 && g < 60; });
    ASSERT_TRUE(ink.any());
    // Keeps the two five-row bands sampled below from overlapping.
    ASSERT_GT(ink.bottom - ink.top, 20);
    // The mean colour of the top and bottom few rows of the letters.
    auto mean = [&](int y0, int y1, int shift) {
        long sum = 0, count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = ink.left; x <= ink.right; ++x) {
                std::uint32_t p = shot.px.at(x, y);
                // Skips the gaps between letters, which would pull the mean towards the
                // background.
                if (((p >> 16) & 0xFF) + (p & 0xFF) < 200) continue;
                sum += (p >> shift) & 0xFF, ++count;
            }
        // With nothing counted both channels give -1, and the comparisons below fail instead of
        // dividing by zero.
        return count ? sum / count : -1;
    };
    long topRed = mean(ink.top, ink.top + 4, 16), topBlue = mean(ink.top, ink.top + 4, 0);
    long bottomRed = mean(ink.bottom - 4, ink.bottom, 16), bottomBlue = mean(ink.bottom - 4, ink.bottom, 0);
    EXPECT_GT(topRed, topBlue + 60);
    EXPECT_GT(bottomBlue, bottomRed + 60);
}

TEST(SdlTextEffectsTest, ShadowDrawsUnderTheLettersAtItsOffset) {
    auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto green = [](int r, int g, int b) { return g > 150 && r < 80 && b < 80; };
    TextShot plain([](engine::Text&) {});
    // Without a shadow no pixel counts as green, so green found in the next shot comes from the
    // shadow.
    EXPECT_FALSE(plain.where(green).any());
    TextShot shadowed([](engine::Text& t) { t.setShadow(Colour(0, 1, 0), {12, 8}); });
    Ink letters = shadowed.where(white), shadow = shadowed.where(green);
    ASSERT_TRUE(letters.any() && shadow.any());
    // The shadow shows past the letters' right and bottom edges by its offset (in pixels: half of it in units),
    // and the letters stay in place.
    EXPECT_NEAR(shadow.right - letters.right, 6, 1);
    EXPECT_NEAR(shadow.bottom - letters.bottom, 4, 1);
    Ink before = plain.where(white);
    EXPECT_EQ(letters.left, before.left);
    EXPECT_EQ(letters.top, before.top);
}

}  // namespace
