#include "engine/backend/sdl/SoftTurn.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/SoftPixels.h"

namespace {

using engine::TurnPlacement;
using engine::TurnSource;

constexpr int SIZE = 140;
constexpr std::uint32_t BLACK = 0xFF000000;

struct Surface {
    SDL_Surface* s;
    explicit Surface(int w = SIZE, int h = SIZE, std::uint32_t fill = BLACK)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, fill);
    }
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    std::uint32_t at(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch)[x];
    }
    std::vector<std::uint32_t> all() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) out.push_back(at(x, y));
        return out;
    }
};

// 48 x 30: an opaque red left part with a white notch at its top, a see-through blue right part. Nothing in it
// looks the same turned or flipped.
Surface& picture() {
    static Surface p(48, 30, 0);
    static bool painted = false;
    if (!painted) {
        SDL_Rect red{0, 0, 28, 30}, notch{4, 0, 8, 6}, blue{28, 6, 20, 24};
        SDL_FillRect(p.s, &red, 0xFFE02020);
        SDL_FillRect(p.s, &notch, 0xFFFFFFFF);
        SDL_FillRect(p.s, &blue, 0x802040F0);
        painted = true;
    }
    return p;
}

int ch(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// SDL's own software renderer turning the same picture (from a copy in a see-through border of its edge colours,
// so that its smoothing fades the edges as ours does).
void sdlTurned(Surface& target, const TurnPlacement& at) {
    Surface& pic = picture();
    Surface bordered(pic.s->w + 2, pic.s->h + 2, 0);
    for (int y = 0; y < bordered.s->h; ++y)
        for (int x = 0; x < bordered.s->w; ++x) {
            std::uint32_t p = pic.at(std::clamp(x - 1, 0, pic.s->w - 1), std::clamp(y - 1, 0, pic.s->h - 1));
            const bool edge = x == 0 || y == 0 || x == bordered.s->w - 1 || y == bordered.s->h - 1;
            reinterpret_cast<std::uint32_t*>(static_cast<char*>(bordered.s->pixels) + y * bordered.s->pitch)[x] =
                edge ? (p & 0x00FFFFFFu) : p;
        }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.s);
    ASSERT_NE(r, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, bordered.s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, at.tint.r, at.tint.g, at.tint.b);
    SDL_SetTextureAlphaMod(t, at.tint.a);
    const float kx = at.w / pic.s->w, ky = at.h / pic.s->h;
    const float w = bordered.s->w * kx, h = bordered.s->h * ky;
    const SDL_FRect dst{at.cx - w / 2, at.cy - h / 2, w, h};
    SDL_RenderCopyExF(r, t, nullptr, &dst, -at.degrees, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
}

TEST(SoftTurnTest, APictureTurnsAboutItsMiddleAsTheRenderersOwnTurnDoes) {
    const TurnSource source = TurnSource::of(picture().s, {0, 0, 48, 30});
    ASSERT_FALSE(source.empty());
    struct Case {
        float degrees, scale;
        SDL_Color tint;
    };
    const std::vector<Case> cases = {
        {17, 1, {255, 255, 255, 255}},     {90, 1, {255, 255, 255, 255}},  {-135, 1.5f, {255, 255, 255, 255}},
        {33, 0.75f, {255, 255, 255, 255}}, {200, 2, {255, 200, 120, 160}}, {359.9f, 1, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees, scale " + std::to_string(c.scale));
        const TurnPlacement at{70.3f, 69.6f, 48 * c.scale, 30 * c.scale, c.degrees, c.tint};
        Surface ours, theirs;
        engine::drawTurned(ours.s, {0, 0, SIZE, SIZE}, source, at);
        sdlTurned(theirs, at);
        // Where the red and the blue lie (each channel's weighted middle) and how much of each there is, over
        // black, where a pixel's channel is the premultiplied colour.
        struct Mass {
            double red = 0, blue = 0, redX = 0, redY = 0, blueX = 0, blueY = 0;
            void add(double r, double b, double x, double y) {
                red += r, blue += b, redX += r * x, redY += r * y, blueX += b * x, blueY += b * y;
            }
        };
        Mass drawn[2], expected;
        long diff = 0, inked = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const std::uint32_t px[2] = {ours.at(x, y), theirs.at(x, y)};
                for (int k = 0; k < 2; ++k) drawn[k].add(ch(px[k], 16), ch(px[k], 0), x + 0.5, y + 0.5);
                if (px[0] != BLACK || px[1] != BLACK) ++inked;
                for (int shift : {16, 8, 0}) diff += std::abs(ch(px[0], shift) - ch(px[1], shift));
            }
        // The picture's own pixels carried to the screen: scaled about its middle, turned counter-clockwise.
        const double rad = c.degrees * 3.14159265358979323846 / 180, cs = std::cos(rad), sn = std::sin(rad);
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 48; ++i) {
                const std::uint32_t p = picture().at(i, j);
                const double a = ch(p, 24) / 255.0, tint = c.tint.a / 255.0;
                const double u = (i + 0.5 - 24) * c.scale, v = (j + 0.5 - 15) * c.scale;
                expected.add(ch(p, 16) * a * tint * c.tint.r / 255, ch(p, 0) * a * tint * c.tint.b / 255,
                             at.cx + cs * u + sn * v, at.cy - sn * u + cs * v);
            }
        const double area = c.scale * c.scale;
        EXPECT_NEAR(drawn[0].red / (expected.red * area), 1, 0.03);
        EXPECT_NEAR(drawn[0].blue / (expected.blue * area), 1, 0.03);
        EXPECT_NEAR(drawn[0].redX / drawn[0].red, expected.redX / expected.red, 0.15);
        EXPECT_NEAR(drawn[0].redY / drawn[0].red, expected.redY / expected.red, 0.15);
        EXPECT_NEAR(drawn[0].blueX / drawn[0].blue, expected.blueX / expected.blue, 0.15);
        EXPECT_NEAR(drawn[0].blueY / drawn[0].blue, expected.blueY / expected.blue, 0.15);
        // Pixel by pixel a few levels from SDL's own turn on average (its turn lands up to half a pixel off, loses
        // a little of a shrunk picture and smooths the edges a little differently).
        EXPECT_LT(static_cast<double>(diff) / (3.0 * inked), 12.0);
    }
}

TEST(SoftTurnTest, APictureDrawnPlaceByPlaceShowsExactlyWhatItShowsDrawnWhole) {
    const TurnSource source = TurnSource::of(picture().s, {0, 0, 48, 30});
    const TurnPlacement at{66.5f, 71.25f, 96, 60, 23.7f, {255, 220, 180, 200}};
    Surface whole(SIZE, SIZE, 0xFF203040);
    engine::drawTurned(whole.s, {0, 0, SIZE, SIZE}, source, at);
    struct Case {
        const char* name;
        std::vector<SDL_Rect> places;
    };
    std::vector<SDL_Rect> columns, tiles;
    for (int x = 0; x < SIZE; ++x) columns.push_back({x, 0, 1, SIZE});
    for (int y = -10; y < SIZE + 10; y += 13)
        for (int x = -10; x < SIZE + 10; x += 17) tiles.push_back({x, y, 17, 13});
    const std::vector<Case> cases = {
        {"quarters", {{0, 0, 70, 70}, {70, 0, 70, 70}, {0, 70, 70, 70}, {70, 70, 70, 70}}},
        {"one-pixel columns", columns},
        {"tiles reaching past the target", tiles},
    };
    sdltest::withEachRowWidth([&] {
        for (const Case& c : cases) {
            Surface parts(SIZE, SIZE, 0xFF203040);
            for (const SDL_Rect& r : c.places) engine::drawTurned(parts.s, r, source, at);
            EXPECT_EQ(parts.all(), whole.all()) << c.name;
        }
    });
    // Nothing outside the clip is touched, and an empty or outlying clip draws nothing.
    for (SDL_Rect clip : {SDL_Rect{0, 0, 0, 0}, SDL_Rect{-2, -2, 1, 1}, SDL_Rect{SIZE, 0, 50, 50}}) {
        Surface none(SIZE, SIZE, 0xFF203040);
        engine::drawTurned(none.s, clip, source, at);
        EXPECT_EQ(none.all(), Surface(SIZE, SIZE, 0xFF203040).all());
    }
}

// The picture drawn with nothing skipped: the same copy with every block marked as holding ink.
// The picture with nothing skipped: every block of its ink map inked, and no circle cutting its rows.
TurnSource everyBlockInked(TurnSource source) {
    std::fill(source.inked.begin(), source.inked.end(), 1);
    source.inkRadius = std::numeric_limits<float>::infinity();
    return source;
}

TEST(SoftTurnTest, ASingleTexelAtABlocksCornerOrEdgeIsDrawnAsIfNothingWereSkipped) {
    // A see-through picture with one inked texel; its size in the blocks of the ink map: one picture whose last
    // samples start a block of their own (32 x 24), one that ends inside a block (37 x 29). The texels lie where a
    // sample mixing them falls into two or four blocks (7 and 15: their framed column is a block's first), where
    // both do in a block's last samples (6 and 14), inside a block, and at the picture's corners and edges.
    struct Texel {
        int x, y;
        std::uint32_t pixel;
    };
    struct Picture {
        int w, h;
        std::vector<Texel> texels;
    };
    const std::vector<Picture> pictures = {
        {32,
         24,
         {{7, 7, 0xFFFFFFFF},
          {6, 6, 0xFFFFFFFF},
          {31, 23, 0xFF20E040},
          {0, 0, 0xC0FF8000},
          {15, 12, 0x30FFFFFF},
          {31, 0, 0xFFFFFFFF}}},
        {37,
         29,
         {{7, 15, 0xFFFFFFFF},
          {14, 22, 0xFFFFFFFF},
          {36, 28, 0x80FFFFFF},
          {8, 8, 0xFF4080FF},
          {0, 28, 0xFFFFFFFF},
          {23, 0, 0xFFFF0000}}},
    };
    const std::vector<float> turns = {0, 90, 33.3f, -151, 270.5f};
    // Shown at 0.88 of its size a row's samples step just under 8/7 of a texel, a group of eight looked up once
    // by its first sample's block; at 0.87 just over, and at 0.8, each sample's looked up.
    const std::vector<float> scales = {0.6f, 0.8f, 0.87f, 0.88f, 1, 1.7f, 4};
    const std::vector<SDL_Color> tints = {{255, 255, 255, 255}, {250, 120, 200, 170}};
    constexpr int TARGET = 200;
    constexpr std::uint32_t BACKDROP = 0xFF305070;
    sdltest::withEachRowWidth([&] {
        for (const Picture& pic : pictures)
            for (const Texel& t : pic.texels) {
                Surface one(pic.w, pic.h, 0);
                const SDL_Rect dot{t.x, t.y, 1, 1};
                SDL_FillRect(one.s, &dot, t.pixel);
                const TurnSource source = TurnSource::of(one.s, {0, 0, pic.w, pic.h});
                const TurnSource unskipped = everyBlockInked(source);
                for (float degrees : turns)
                    for (float scale : scales)
                        for (SDL_Color tint : tints) {
                            SCOPED_TRACE(std::to_string(pic.w) + "x" + std::to_string(pic.h) + " texel " +
                                         std::to_string(t.x) + "," + std::to_string(t.y) + ", " +
                                         std::to_string(degrees) + " degrees, scale " + std::to_string(scale) +
                                         ", tint alpha " + std::to_string(tint.a));
                            const TurnPlacement at{100.3f, 99.6f, pic.w * scale, pic.h * scale, degrees, tint};
                            Surface skipped(TARGET, TARGET, BACKDROP), whole(TARGET, TARGET, BACKDROP);
                            engine::drawTurned(skipped.s, {0, 0, TARGET, TARGET}, source, at);
                            engine::drawTurned(whole.s, {0, 0, TARGET, TARGET}, unskipped, at);
                            const std::vector<std::uint32_t> drawn = whole.all();
                            EXPECT_EQ(skipped.all(), drawn);
                            // Not a vacuous match: where a pixel's sample falls at most a texel apart, the texel shows.
                            if (scale >= 1) {
                                EXPECT_NE(std::count(drawn.begin(), drawn.end(), BACKDROP), TARGET * TARGET);
                            }
                        }
            }
    });
}

// A group of eight samples that step less than 8/7 of a texel is looked up in the ink map by the blocks of its first
// and last samples' columns and rows alone. Two lines of ink at the first texels of blocks far apart, the blocks before
// them see-through: every group of eight that reaches a line finds it, from wherever in a block the group starts, at
// each size from 0.8 of the picture's (past that bound) to 0.9, a fraction of a pixel off, either way along the
// rows and turned a little.
TEST(SoftTurnTest, LinesOfInkFarApartAreFoundByEveryGroupOfSamplesThatReachesThem) {
    constexpr int W = 64, H = 64, TARGET = 140;
    constexpr std::uint32_t BACKDROP = 0xFF305070;
    Surface lines(W, H, 0);
    for (int column : {24, 48}) {
        const SDL_Rect line{column, 8, 1, H - 16};
        SDL_FillRect(lines.s, &line, 0xFFFFFFFF);
    }
    const TurnSource source = TurnSource::of(lines.s, {0, 0, W, H});
    const TurnSource unskipped = everyBlockInked(source);
    sdltest::withEachRowWidth([&] {
        for (float degrees : {0.0f, 180.0f, 4.0f})
            for (int size = 0; size <= 40; ++size)
                for (int shift = 0; shift < 20; ++shift) {
                    const float scale = 0.8f + 0.0025f * static_cast<float>(size);
                    const TurnPlacement at{70 + 0.05f * static_cast<float>(shift),
                                           70.5f,
                                           W * scale,
                                           H * scale,
                                           degrees,
                                           {255, 255, 255, 255}};
                    Surface skipped(TARGET, TARGET, BACKDROP), whole(TARGET, TARGET, BACKDROP);
                    engine::drawTurned(skipped.s, {0, 0, TARGET, TARGET}, source, at);
                    engine::drawTurned(whole.s, {0, 0, TARGET, TARGET}, unskipped, at);
                    ASSERT_EQ(skipped.all(), whole.all())
                        << degrees << " degrees, scale " << scale << ", shift " << shift;
                }
    });
}

// What the turn must leave on a target: every pixel whose sample lies on the picture done one by one, plainly.
std::vector<std::uint32_t> pixelByPixel(const Surface& under, const TurnSource& source, const TurnPlacement& at) {
    return sdltest::sampledOneByOne(under.all(), under.s->w, under.s->h, source, engine::turnSteps(source, at), at.tint,
                                    {0, 0, under.s->w, under.s->h});
}

TEST(SoftTurnTest, EveryPixelIsWhatThePlainOnePixelBlendMakesOfIt) {
    // Pictures with every kind of texel the blend meets: opaque, half and faintly see-through, fully see-through
    // stretches the ink map skips, edges against the frame; over a backdrop of varied colours and alphas (a
    // window's pixels need not be opaque), turned and scaled every way, plain and tinted.
    Surface mostlyClear(61, 53, 0);
    for (int k = 0; k < 12; ++k) {
        const SDL_Rect beam{(k * 23) % 58, (k * 17) % 50, 1 + k % 4, 2 + (k * 5) % 9};
        SDL_FillRect(mostlyClear.s, &beam, 0x10FFFFFFu * static_cast<std::uint32_t>(k + 4) ^ 0x00A05010u * k);
    }
    // Five texels wide: its rows on the target are runs of one to a dozen pixels, so every length of the last
    // few pixels after whole groups of four comes up, and runs too short for any group.
    Surface thin(5, 40, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 5; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            SDL_FillRect(thin.s, &dot, static_cast<std::uint32_t>((y * 37 + x * 59) % 256) << 24 | 0x3080F0u);
        }
    Surface backdrop(SIZE, SIZE, 0);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            SDL_FillRect(backdrop.s, &dot, static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u));
        }
    struct Case {
        Surface* picture;
        float degrees, scale;
        SDL_Color tint;
    };
    const std::vector<Case> cases = {
        {&picture(), 0, 1, {255, 255, 255, 255}},
        {&picture(), 23.7f, 2, {255, 220, 180, 200}},
        {&picture(), -90, 0.5f, {255, 255, 255, 255}},
        {&picture(), 181, 1.3f, {10, 255, 128, 255}},
        {&mostlyClear, 12.5f, 1, {255, 255, 255, 255}},
        {&mostlyClear, 300, 2.7f, {255, 255, 255, 255}},
        {&mostlyClear, -47, 0.8f, {200, 200, 255, 90}},
        {&mostlyClear, 90, 1, {255, 255, 255, 255}},
        {&thin, 0, 1, {255, 255, 255, 255}},
        {&thin, 90, 1.4f, {255, 255, 255, 255}},
        {&thin, 37, 1, {255, 255, 255, 255}},
        {&thin, -121, 2.2f, {90, 255, 200, 230}},
    };
    sdltest::withEachRowWidth([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.picture->s->w) + " wide, " + std::to_string(c.degrees) + " degrees, scale " +
                         std::to_string(c.scale) + ", tint " + std::to_string(c.tint.g) + "/" +
                         std::to_string(c.tint.a));
            const TurnSource source = TurnSource::of(c.picture->s, {0, 0, c.picture->s->w, c.picture->s->h});
            const TurnPlacement at{69.7f,     70.2f, c.picture->s->w * c.scale, c.picture->s->h * c.scale,
                                   c.degrees, c.tint};
            Surface drawn(SIZE, SIZE, 0);
            SDL_SetSurfaceBlendMode(backdrop.s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(backdrop.s, nullptr, drawn.s, nullptr);
            engine::drawTurned(drawn.s, {0, 0, SIZE, SIZE}, source, at);
            const std::vector<std::uint32_t> expected = pixelByPixel(backdrop, source, at);
            EXPECT_EQ(drawn.all(), expected);
            EXPECT_NE(expected, backdrop.all());
        }
    });
}

// A target whose pixels vary in colour and alpha (a window's pixels need not be opaque).
Surface& motley() {
    static Surface m(SIZE, SIZE, 0);
    static bool painted = false;
    if (!painted) {
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const SDL_Rect dot{x, y, 1, 1};
                SDL_FillRect(m.s, &dot, static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u));
            }
        painted = true;
    }
    return m;
}

std::vector<std::uint32_t> drawnOver(const Surface& under, const std::function<void(SDL_Surface*)>& draw) {
    Surface out(under.s->w, under.s->h, 0);
    SDL_SetSurfaceBlendMode(under.s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(under.s, nullptr, out.s, nullptr);
    draw(out.s);
    return out.all();
}

// A picture turned once into a copy and blended at two places a whole number of pixels apart leaves every pixel
// as turning it at each place does: over a varied target, turned and scaled every way, plain, tinted and faded,
// odd sizes and a picture of a few texels, the two places cut by the clip or the target's edge, or overlapping.
TEST(SoftTurnTest, ACopyTurnedOnceShowsAtEachPlaceExactlyWhatTurningItThereShows) {
    // 37 x 23 and 3 x 5: every alpha from see-through to opaque, no two neighbours alike.
    auto graded = [](int w, int h) {
        auto s = std::make_unique<Surface>(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Rect dot{x, y, 1, 1};
                const auto a = static_cast<std::uint32_t>((x * 29 + y * 71) % 256);
                SDL_FillRect(s->s, &dot, a << 24 | (static_cast<std::uint32_t>(x * 7919 ^ y * 104729) & 0xFFFFFFu));
            }
        return s;
    };
    const auto odd = graded(37, 23), few = graded(3, 5);
    // 40 x 40, see-through but for a few spots far apart: most of its samples are skipped as holding no ink, and
    // each of those must be see-through in a copy whose room an earlier copy has filled.
    Surface sparse(40, 40, 0);
    for (SDL_Rect spot : {SDL_Rect{3, 4, 3, 3}, SDL_Rect{30, 9, 4, 2}, SDL_Rect{17, 33, 2, 5}, SDL_Rect{36, 36, 1, 1}})
        SDL_FillRect(sparse.s, &spot, spot.x == 30 ? 0x80FFC040u : 0xFF40A0FFu);
    struct Case {
        const char* name;
        Surface* picture;
        float degrees, scale;
        SDL_Color tint;
        float cx, cy;  // the first place; the second is (dx, dy) whole pixels on
        int dx, dy;
        SDL_Rect clip;
    };
    const SDL_Rect all{0, 0, SIZE, SIZE};
    const std::vector<Case> cases = {
        {"upright", &picture(), 0, 1, {255, 255, 255, 255}, 30.5f, 30.5f, 70, 60, all},
        {"turned, a fraction off the grid", &picture(), 23.7f, 1, {255, 255, 255, 255}, 35.3f, 32.6f, 66, 71, all},
        {"tinted and faded", &picture(), -131, 1.4f, {250, 120, 200, 170}, 40.7f, 38.1f, 57, 63, all},
        {"faded only", odd.get(), 300, 0.9f, {255, 255, 255, 90}, 33.25f, 29.75f, 69, 75, all},
        {"odd size", odd.get(), 17.2f, 2.3f, {255, 255, 255, 255}, 44.9f, 41.4f, 51, 53, all},
        {"mostly see-through, where the last copy lay",
         &sparse,
         29,
         1.5f,
         {255, 255, 255, 255},
         40.2f,
         37.7f,
         60,
         58,
         all},
        {"a few texels", few.get(), 77, 3.1f, {90, 255, 200, 230}, 20.1f, 22.2f, 90, 40, all},
        {"quarter turn", odd.get(), 90, 1, {255, 255, 255, 255}, 31, 29, 72, 70, all},
        {"overlapping", &picture(), 200, 1.6f, {255, 200, 120, 160}, 60.4f, 62.8f, 13, 9, all},
        {"cut by the clip", &picture(), 33, 1.2f, {255, 255, 255, 255}, 45.6f, 40.2f, 50, 55, {30, 20, 81, 77}},
        {"cut by the target's edge", odd.get(), -61, 1.5f, {255, 255, 255, 255}, 8.3f, 130.9f, 126, -121, all},
        {"a clip across both places' edges",
         &picture(),
         151,
         1,
         {255, 255, 255, 255},
         30.5f,
         30.3f,
         70,
         70,
         {50, 0, 30, SIZE}},
    };
    // One copy made again for each case, as a renderer reuses its room: what an earlier, larger one left in it
    // never shows. Made and blended with each row width, it matches the picture turned at each place by the
    // four-pixel rows.
    engine::TurnedCopy copy;
    sdltest::withEachRowWidth([&] {
        const bool wideRows = engine::wide::allowed();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const TurnSource source = TurnSource::of(c.picture->s, {0, 0, c.picture->s->w, c.picture->s->h});
            const TurnPlacement first{c.cx,      c.cy,  c.picture->s->w * c.scale, c.picture->s->h * c.scale,
                                      c.degrees, c.tint};
            TurnPlacement second = first;
            second.cx += static_cast<float>(c.dx), second.cy += static_cast<float>(c.dy);
            engine::wide::allow(false);
            const std::vector<std::uint32_t> straight = drawnOver(motley(), [&](SDL_Surface* s) {
                engine::drawTurned(s, c.clip, source, first);
                engine::drawTurned(s, c.clip, source, second);
            });
            engine::wide::allow(wideRows);
            copy.make(source, first);
            ASSERT_TRUE(copy.shows(first));
            ASSERT_TRUE(copy.shows(second));
            const std::vector<std::uint32_t> shared = drawnOver(motley(), [&](SDL_Surface* s) {
                for (const TurnPlacement& at : {first, second}) {
                    const engine::TurnAnchor anchor = engine::TurnAnchor::of(at);
                    engine::drawTurnedCopy(s, c.clip, copy, anchor.x, anchor.y);
                }
            });
            EXPECT_EQ(shared, straight);
            EXPECT_NE(straight, motley().all()) << "not a vacuous match: the picture shows";
        }
    });
}

// A seat's decorations, small: beams from the middle, a soft disc, and spots on a ring; see-through elsewhere, each
// pixel's colour unlike its neighbours'.
Surface& decoration(int kind) {
    static Surface pictures[3] = {Surface(40, 40, 0), Surface(32, 32, 0), Surface(36, 36, 0)};
    static bool painted = false;
    if (!painted) {
        for (int k = 0; k < 3; ++k) {
            Surface& p = pictures[k];
            const double mid = p.s->w / 2.0;
            for (int y = 0; y < p.s->h; ++y)
                for (int x = 0; x < p.s->w; ++x) {
                    const double dx = x + 0.5 - mid, dy = y + 0.5 - mid, r = std::hypot(dx, dy) / mid;
                    const double turn = std::fmod(std::atan2(dy, dx) * 180 / 3.14159265358979323846 + 360, 45);
                    const double a = k == 0   ? ((turn < 9 || turn > 36) && r < 1 ? 0.95 * (1 - r * r) : 0)
                                     : k == 1 ? std::max(0.0, 1 - r) * 0.9
                                              : (std::fabs(r - 0.75) < 0.12 && turn > 15 && turn < 30 ? 1 : 0);
                    const SDL_Rect dot{x, y, 1, 1};
                    const auto colour = static_cast<std::uint32_t>(x * 7919 ^ y * 104729 ^ k * 0x5A3C1F) & 0xFFFFFFu;
                    SDL_FillRect(p.s, &dot, static_cast<std::uint32_t>(a * 255 + 0.5) << 24 | colour);
                }
        }
        painted = true;
    }
    return pictures[kind];
}

// Turned pictures laid over one another about one whole pixel in one copy, blended once at each of two places, show
// what turning them there one after the other shows, within the rounding of the 8-bit blends: exactly the same
// where at most one of them shows, and where n of them overlap at most n levels of a channel (each blend rounds
// by half a level; n = 2 is 2 at most, 3 reaches 3 in a few pixels in a million). Over a varied
// target, turned and scaled every way, plain, tinted and faded, the places cut by the target's edge or by a clip
// (a changed area), the first layer smaller than the next or opaque under see-through ones.
TEST(SoftTurnTest, TurnedPicturesLaidOverOneAnotherInOneCopyShowWhatTurningEachShowsWithinRounding) {
    struct Layer {
        Surface* picture;
        float degrees, scale;
        SDL_Color tint;
    };
    struct Case {
        const char* name;
        std::vector<Layer> layers;
        float cx, cy;  // the first place; the second is (dx, dy) whole pixels on
        int dx, dy;
        SDL_Rect clip;
    };
    const SDL_Rect all{0, 0, SIZE, SIZE};
    constexpr SDL_Color PLAIN{255, 255, 255, 255};
    Surface& rays = decoration(0);
    Surface& glow = decoration(1);
    Surface& spots = decoration(2);
    const std::vector<Case> cases = {
        {"a seat's rays, glow and sparkles",
         {{&rays, 23.7f, 1.3f, PLAIN}, {&glow, 0, 1.1f, {255, 230, 160, 220}}, {&spots, -47.4f, 1.2f, PLAIN}},
         34.3f,
         33.6f,
         69,
         70,
         all},
        {"tinted and faded",
         {{&rays, -131, 1.5f, {250, 120, 200, 170}},
          {&glow, 0, 1.6f, {255, 255, 255, 90}},
          {&spots, 77, 1.5f, {90, 255, 200, 230}}},
         38.7f,
         37.1f,
         60,
         64,
         all},
        {"opaque under see-through",
         {{&picture(), 200, 1.4f, PLAIN}, {&glow, 0, 1.2f, PLAIN}, {&rays, 33, 1, PLAIN}},
         40.4f,
         41.8f,
         57,
         55,
         all},
        {"the first smaller than the next",
         {{&spots, 12, 0.7f, PLAIN}, {&rays, -9.5f, 1.6f, PLAIN}},
         36.5f,
         36.5f,
         66,
         66,
         all},
        {"four, one see-through",
         {{&glow, 0, 1.5f, PLAIN},
          {&rays, 90, 1, {255, 255, 255, 0}},
          {&picture(), 17.2f, 0.8f, {255, 200, 120, 160}},
          {&spots, 181, 1.3f, PLAIN}},
         31.1f,
         30.9f,
         72,
         73,
         all},
        {"cut by the target's edge",
         {{&rays, -61, 1.5f, PLAIN}, {&spots, 29, 1.5f, PLAIN}},
         10.3f,
         128.9f,
         123,
         -118,
         all},
        {"cut by a changed area",
         {{&rays, 151, 1.4f, PLAIN}, {&glow, 0, 0.9f, PLAIN}, {&spots, -15.2f, 1.4f, {255, 240, 200, 255}}},
         35.5f,
         35.3f,
         68,
         66,
         {20, 50, 41, 67}},
        {"overlapping places", {{&rays, 45, 1.8f, PLAIN}, {&glow, 0, 1.7f, PLAIN}}, 60.2f, 61.7f, 13, 9, all},
    };
    int overlapped = 0, differing = 0;
    engine::TurnedCopy composed;  // one room for every case, as a renderer reuses it
    engine::TurnedCopy beneath, over;
    sdltest::withEachRowWidth([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<TurnSource> sources;
            std::vector<TurnPlacement> firsts;
            for (const Layer& l : c.layers) {
                sources.push_back(TurnSource::of(l.picture->s, {0, 0, l.picture->s->w, l.picture->s->h}));
                firsts.push_back({c.cx, c.cy, l.picture->s->w * l.scale, l.picture->s->h * l.scale, l.degrees, l.tint});
            }
            std::vector<engine::TurnLayer> layers;
            for (std::size_t i = 0; i < sources.size(); ++i)
                layers.push_back({&sources[i], engine::TurnAnchor::of(firsts[i]).local});
            const engine::TurnAnchor first = engine::TurnAnchor::of(firsts[0]);
            const int places[2][2] = {{first.x, first.y}, {first.x + c.dx, first.y + c.dy}};
            const std::vector<std::uint32_t> oneByOne = drawnOver(motley(), [&](SDL_Surface* s) {
                for (const auto& place : places)
                    for (std::size_t i = 0; i < sources.size(); ++i) {
                        TurnPlacement at = firsts[i];
                        at.cx += static_cast<float>(place[0] - first.x),
                            at.cy += static_cast<float>(place[1] - first.y);
                        engine::drawTurned(s, c.clip, sources[i], at);
                    }
            });
            composed.make(layers.data(), layers.size());
            const std::vector<std::uint32_t> once = drawnOver(motley(), [&](SDL_Surface* s) {
                for (const auto& place : places) engine::drawTurnedCopy(s, c.clip, composed, place[0], place[1]);
            });
            // Laid over its first layer kept alone (a room that held a bigger copy before), the same copy exactly.
            beneath.make(layers.data(), 1);
            over.make(beneath, layers.data() + 1, layers.size() - 1);
            EXPECT_EQ(drawnOver(motley(),
                                [&](SDL_Surface* s) {
                                    for (const auto& place : places)
                                        engine::drawTurnedCopy(s, c.clip, over, place[0], place[1]);
                                }),
                      once);
            // How many of the layers show at each pixel: each one's own copy, blended alone over see-through ones.
            std::vector<int> shown(oneByOne.size(), 0);
            for (std::size_t i = 0; i < sources.size(); ++i) {
                engine::TurnedCopy alone;
                alone.make(sources[i], firsts[i]);
                Surface ink(SIZE, SIZE, 0);
                for (const auto& place : places) engine::drawTurnedCopy(ink.s, c.clip, alone, place[0], place[1]);
                const std::vector<std::uint32_t> inked = ink.all();
                for (std::size_t p = 0; p < inked.size(); ++p) shown[p] += inked[p] != 0;
            }
            int wrong = 0, near = 0;
            for (std::size_t p = 0; p < once.size(); ++p) {
                int most = 0;
                for (int shift : {24, 16, 8, 0})
                    most = std::max(most, std::abs(ch(once[p], shift) - ch(oneByOne[p], shift)));
                differing += most > 0;
                overlapped += shown[p] > 1;
                if (shown[p] <= 1 ? most != 0 : most > shown[p]) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << "pixel " << p % SIZE << "," << p / SIZE << " under " << shown[p]
                                      << " layers: " << std::hex << once[p] << " for " << oneByOne[p];
                }
                near += shown[p] > 0;
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(near, 0) << "not a vacuous match: the layers show";
        }
    });
    // Not vacuous either: the layers overlap, and there the rounding shows now and then.
    EXPECT_GT(overlapped, 1000);
    EXPECT_GT(differing, 0);
}

// A copy shows only the placements that draw its very pixels: the same place within a pixel, size, turn and tint
// on the grid the turn is worked out on, whatever whole pixel the place lies in.
TEST(SoftTurnTest, ACopyShowsOnlyPlacementsThatDrawItsPixels) {
    const TurnSource source = TurnSource::of(picture().s, {0, 0, 48, 30});
    const TurnPlacement at{45.3f, 50.6f, 48, 30, 23.7f, {255, 220, 180, 200}};
    engine::TurnedCopy copy;
    copy.make(source, at);
    struct Case {
        const char* name;
        TurnPlacement other;
        bool shown;
    };
    auto with = [&](auto change) {
        TurnPlacement p = at;
        change(p);
        return p;
    };
    const std::vector<Case> cases = {
        {"itself", at, true},
        {"whole pixels away", with([](TurnPlacement& p) { p.cx += 61, p.cy -= 37; }), true},
        {"far away, the float a hair off", with([](TurnPlacement& p) { p.cx += 1000, p.cy += 500; }), true},
        {"a turn a hair off", with([](TurnPlacement& p) { p.degrees = std::nextafter(p.degrees, 90.0f); }), true},
        {"half a pixel on", with([](TurnPlacement& p) { p.cx += 0.5f; }), false},
        {"a tenth of a pixel down", with([](TurnPlacement& p) { p.cy += 0.1f; }), false},
        {"a hundredth of a degree", with([](TurnPlacement& p) { p.degrees += 0.01f; }), false},
        {"a pixel wider", with([](TurnPlacement& p) { p.w += 1; }), false},
        {"another tint", with([](TurnPlacement& p) { p.tint.g = 221; }), false},
        {"fainter", with([](TurnPlacement& p) { p.tint.a = 199; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(copy.shows(c.other), c.shown) << c.name;
    // What it holds is what it shows: nothing for a see-through tint or an empty picture.
    copy.make(source, with([](TurnPlacement& p) { p.tint.a = 0; }));
    EXPECT_TRUE(copy.empty());
    copy.make(TurnSource{}, at);
    EXPECT_TRUE(copy.empty());
}

TEST(SoftTurnTest, OnlyThirtyTwoBitTargetsWithRedAboveBlueAreWrittenInto) {
    for (auto [format, writes] : {std::pair{SDL_PIXELFORMAT_ARGB8888, true},
                                  {SDL_PIXELFORMAT_RGB888, true},
                                  {SDL_PIXELFORMAT_ABGR8888, false},
                                  {SDL_PIXELFORMAT_RGB565, false}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format);
        EXPECT_EQ(engine::turnsOnto(s), writes) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(s);
    }
    EXPECT_FALSE(engine::turnsOnto(nullptr));
}

}  // namespace
