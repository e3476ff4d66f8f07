// Skewed pictures (a flat picture under a 3D view) mapped onto their corners by our own hand: what SDL's textured
// triangles drew there, within the smoothing; every pixel what the plain one-pixel blend makes of its sample; a
// part drawn again what the whole shows there.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/backend/sdl/SoftTurn.h"
#include "support/SdlRig.h"
#include "support/SoftPixels.h"

namespace {

using engine::SkewPlacement;
using engine::TurnSource;
using sdltest::Surface;
using sdltest::Way;

int ch(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// 60 x 40, opaque: its red and blue change by a few levels a texel (so that a nearest texel and a smoothed sample
// agree within a few levels); its green is full but for a cross (x 20-23, y 10-12) that shows where it lands.
SDL_Surface* gradedSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool cross = (x >= 20 && x < 24) || (y >= 10 && y < 13);
            const std::uint32_t r = 100 + 2 * x, g = cross ? 0 : 255, b = 200 - x - y;
            sdltest::pixel(s, x, y) = 0xFF000000u | r << 16 | g << 8 | b;
        }
    return s;
}

// The corners a skewed item's picture lands on: top-left, top-right, bottom-right, bottom-left (screen units).
engine::DrawItem skewedItem(engine::Vec2 p0, engine::Vec2 across, engine::Vec2 down, engine::Colour colour) {
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Sprite;
    item.sprite = "graded";
    item.colour = colour;
    item.skewed = true;
    item.corners = {p0,
                    {p0.x + across.x, p0.y + across.y},
                    {p0.x + across.x + down.x, p0.y + across.y + down.y},
                    {p0.x + down.x, p0.y + down.y}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& c : item.corners)
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    item.rect = {x0, y0, x1 - x0, y1 - y0};
    return item;
}

engine::DrawItem backdrop() {
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Rect;
    item.rect = {0, 0, 200, 120};
    item.colour = engine::Colour::rgba(230, 255, 40);
    return item;
}

TEST(SdlSkewedTest, ASkewedPictureLandsWhereSdlsTrianglesPutItWithinTheirSmoothing) {
    struct Case {
        engine::Vec2 p0, across, down;
        engine::Colour colour;
    };
    const std::vector<Case> cases = {
        {{30.3f, 20.6f}, {110, 14}, {22, 70}, engine::Colour::rgba(255, 255, 255)},       // the tilted wheel's kind
        {{150.2f, 15.1f}, {-90, 20}, {-30, 80}, engine::Colour::rgba(255, 255, 255)},     // mirrored
        {{20.5f, 90.4f}, {60, -50}, {70, 20}, engine::Colour::rgba(180, 255, 120, 170)},  // turned, tinted, faded
        {{60.0f, 30.0f}, {45, 0}, {12, 30}, engine::Colour::rgba(255, 255, 255)},         // shrunk, sheared
    };
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pictures = {
        {"graded", sdltest::pngOf(gradedSurface())}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("from " + std::to_string(c.p0.x) + "," + std::to_string(c.p0.y) + " across " +
                         std::to_string(c.across.x) + "," + std::to_string(c.across.y));
            const engine::DrawList list{{200, 120}, {backdrop(), skewedItem(c.p0, c.across, c.down, c.colour)}};
            const std::vector<std::uint32_t> ours = sdltest::drawn(format, list, Way::Moving, pictures);
            const std::vector<std::uint32_t> theirs = sdltest::drawn(format, list, Way::SdlAlone, pictures);
            const std::vector<std::uint32_t> bare =
                sdltest::drawn(format, {{200, 120}, {backdrop()}}, Way::SdlAlone, pictures);
            ASSERT_NE(theirs, bare);
            // Where each covers the backdrop, and the dark cross's middle.
            long coveredOurs = 0, coveredTheirs = 0, inside = 0, far = 0;
            double crossOurs[3] = {}, crossTheirs[3] = {};
            const auto at = [](const std::vector<std::uint32_t>& px, int x, int y) {
                return px[static_cast<std::size_t>(y) * 200 + x];
            };
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 200; ++x) {
                    const std::uint32_t o = at(ours, x, y), t = at(theirs, x, y), b = at(bare, x, y);
                    coveredOurs += o != b, coveredTheirs += t != b;
                    // The cross's ink (all else is full green), weighted by place: a pixel's centre at x + 0.5.
                    for (const auto& [px, sum] : {std::pair{o, crossOurs}, std::pair{t, crossTheirs}}) {
                        const double ink = 255 - ch(px, 8);
                        sum[0] += ink, sum[1] += ink * (x + 0.5), sum[2] += ink * (y + 0.5);
                    }
                    // Away from the edges (SDL's triangles have hard ones, ours fade over a pixel), and from the
                    // cross's edges, the nearest texel and the smoothed sample are a few levels apart.
                    bool interior = true;
                    for (int dy = -2; dy <= 2 && interior; ++dy)
                        for (int dx = -2; dx <= 2 && interior; ++dx) {
                            const int nx = std::clamp(x + dx, 0, 199), ny = std::clamp(y + dy, 0, 119);
                            const std::uint32_t n = at(theirs, nx, ny);
                            interior = n != at(bare, nx, ny);
                            for (int shift : {16, 8, 0})
                                interior = interior && std::abs(ch(n, shift) - ch(t, shift)) < 40;
                        }
                    if (!interior) continue;
                    ++inside;
                    for (int shift : {16, 8, 0}) far += std::abs(ch(o, shift) - ch(t, shift)) > 6;
                }
            EXPECT_GT(inside, 500);
            EXPECT_EQ(far, 0) << "of " << inside << " pixels inside";
            // The same pixels covered, give or take the edge's pixel.
            EXPECT_NEAR(static_cast<double>(coveredOurs) / coveredTheirs, 1, 0.08);
            // The cross's middle, texel (26.39, 15.65) of the picture (its bars' texels, each counted once), carried
            // onto the parallelogram: ours within a tenth of a pixel, SDL's nearest texels within a pixel.
            const double u = 8656.0 / 328 / 60, v = 5132.0 / 328 / 40;
            const double x = c.p0.x + u * c.across.x + v * c.down.x, y = c.p0.y + u * c.across.y + v * c.down.y;
            ASSERT_GT(crossTheirs[0], 0);
            ASSERT_GT(crossOurs[0], 0);
            EXPECT_NEAR(crossOurs[1] / crossOurs[0], x, 0.1);
            EXPECT_NEAR(crossOurs[2] / crossOurs[0], y, 0.1);
            EXPECT_NEAR(crossTheirs[1] / crossTheirs[0], x, 1);
            EXPECT_NEAR(crossTheirs[2] / crossTheirs[0], y, 1);
        }
    }
}

// A target whose pixels vary in colour and alpha (a window's pixels need not be opaque).
void motley(Surface& s) {
    for (int y = 0; y < s.s->h; ++y)
        for (int x = 0; x < s.s->w; ++x) s.at(x, y) = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
}

// Every kind of texel the blend meets: opaque, half and faintly see-through, fully see-through stretches that the
// ink map skips, edges against the frame; no two neighbours alike.
SDL_Surface* mixedSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 47, 31, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 47; ++x) {
            const bool clear = x > 30 && y > 12 && y < 27;
            const std::uint32_t a =
                clear ? 0 : static_cast<std::uint32_t>((x * 37 + y * 91) % 256 | (x < 12 ? 255 : 0));
            sdltest::pixel(s, x, y) = a << 24 | static_cast<std::uint32_t>((x * 53 + y * 7) % 256) << 16 |
                                      static_cast<std::uint32_t>((x * 11 + y * 29) % 256) << 8 |
                                      static_cast<std::uint32_t>((x * y) % 256);
        }
    return s;
}

// A wheel: a disc of 64 texels, opaque but for a rim that fades over two texels and a pocket of see-through and
// faint texels off its middle, see-through outside; no two neighbours alike. Inside its opaque core each pixel is
// the sample alone.
SDL_Surface* wheelSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = 32 - std::hypot(x + 0.5 - 32, y + 0.5 - 32);
            const bool pocket = x >= 52 && x < 56 && y >= 30 && y < 33;
            const auto a = pocket ? static_cast<std::uint32_t>(x * 31 % 200)
                                  : static_cast<std::uint32_t>(std::clamp(d * 127.5, 0.0, 255.0));
            sdltest::pixel(s, x, y) = a << 24 | static_cast<std::uint32_t>((x * 53 + y * 7) % 256) << 16 |
                                      static_cast<std::uint32_t>((x * 11 + y * 29) % 256) << 8 |
                                      static_cast<std::uint32_t>((x * y) % 256);
        }
    return s;
}

struct Skew {
    float x0, y0, ax, ay, dx, dy;
    SDL_Color tint;
    SkewPlacement at() const { return {x0, y0, x0 + ax, y0 + ay, x0 + dx, y0 + dy, tint}; }
};

const std::vector<Skew>& skews() {
    static const std::vector<Skew> all = {
        {10.3f, 12.6f, 90, 11, 17, 60, {255, 255, 255, 255}},  {120.7f, 8.2f, -80, 25, -20, 70, {255, 255, 255, 255}},
        {15.5f, 80.4f, 60, -50, 40, 30, {255, 200, 120, 170}}, {30, 30, 47, 0, 0, 31, {255, 255, 255, 255}},
        {40.9f, 20.1f, 25, 4, 9, 16, {90, 255, 200, 230}},     {5.2f, 5.7f, 120, 60, -2, 45, {255, 255, 255, 255}},
    };
    return all;
}

// Each pixel within a pixel of the corners' box whose sample lies on the picture, blended plainly one by one.
std::vector<std::uint32_t> pixelByPixel(Surface& under, const TurnSource& source, const SkewPlacement& at) {
    const float xs[] = {at.x0, at.x1, at.x3, at.x1 + at.x3 - at.x0},
                ys[] = {at.y0, at.y1, at.y3, at.y1 + at.y3 - at.y0};
    const int left = static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1;
    const int right = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1;
    const int top = static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1;
    const int bottom = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1;
    return sdltest::sampledOneByOne(under.all(), under.s->w, under.s->h, source, engine::skewSteps(source, at), at.tint,
                                    {left, top, right - left, bottom - top});
}

TEST(SdlSkewedTest, EveryPixelIsWhatThePlainOnePixelBlendMakesOfItsSample) {
    SDL_Surface* pictures[] = {gradedSurface(), mixedSurface(), wheelSurface()};
    Surface under(160, 120);
    motley(under);
    sdltest::withEachRowWidth([&] {
        for (SDL_Surface* picture : pictures)
            for (const Skew& skew : skews()) {
                SCOPED_TRACE(std::to_string(picture->w) + " wide, from " + std::to_string(skew.x0) + "," +
                             std::to_string(skew.y0) + " across " + std::to_string(skew.ax) + "," +
                             std::to_string(skew.ay));
                const TurnSource source = TurnSource::of(picture, {0, 0, picture->w, picture->h});
                Surface drawn(160, 120);
                motley(drawn);
                engine::drawSkewed(drawn.s, {0, 0, 160, 120}, source, skew.at());
                const std::vector<std::uint32_t> expected = pixelByPixel(under, source, skew.at());
                EXPECT_EQ(drawn.all(), expected);
                EXPECT_NE(expected, under.all());
            }
    });
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}

TEST(SdlSkewedTest, ASkewedPictureDrawnPlaceByPlaceShowsExactlyWhatItShowsDrawnWhole) {
    SDL_Surface* picture = mixedSurface();
    const TurnSource source = TurnSource::of(picture, {0, 0, picture->w, picture->h});
    for (const Skew& skew : skews()) {
        Surface whole(160, 120), pieces(160, 120);
        motley(whole);
        motley(pieces);
        engine::drawSkewed(whole.s, {0, 0, 160, 120}, source, skew.at());
        // Places of odd sizes, as changed areas come.
        for (int y = 0; y < 120; y += 23)
            for (int x = 0; x < 160; x += 37) engine::drawSkewed(pieces.s, {x, y, 37, 23}, source, skew.at());
        EXPECT_EQ(pieces.all(), whole.all());
    }
    SDL_FreeSurface(picture);
}

TEST(SdlSkewedTest, AFlatOrFarOffParallelogramLeavesEveryPixelAsItIs) {
    SDL_Surface* picture = gradedSurface();
    const TurnSource source = TurnSource::of(picture, {0, 0, picture->w, picture->h});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const SkewPlacement cases[] = {
        {10, 10, 90, 20, 50, 15, {255, 255, 255, 255}},  // its corners on one line
        {10, 10, 10, 10, 10, 10, {255, 255, 255, 255}},  // a point
        {nan, 10, 90, 20, 20, 60, {255, 255, 255, 255}},
        {10, 10, inf, 20, 20, 60, {255, 255, 255, 255}},
        {3e7f, 10, 3e7f + 90, 20, 3e7f + 20, 60, {255, 255, 255, 255}},
        {10, 10, 90, 20, 20, 60, {255, 255, 255, 0}},  // see-through
    };
    for (const SkewPlacement& at : cases) {
        Surface drawn(160, 120), under(160, 120);
        motley(drawn);
        motley(under);
        engine::drawSkewed(drawn.s, {0, 0, 160, 120}, source, at);
        EXPECT_EQ(drawn.all(), under.all());
    }
    // And an empty picture shows nothing anywhere.
    Surface drawn(160, 120), under(160, 120);
    motley(drawn);
    motley(under);
    engine::drawSkewed(drawn.s, {0, 0, 160, 120}, TurnSource{}, {10, 10, 90, 20, 20, 60, {255, 255, 255, 255}});
    EXPECT_EQ(drawn.all(), under.all());
    SDL_FreeSurface(picture);
}

}  // namespace
