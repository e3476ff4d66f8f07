// Upright pictures blended into software pixels by our own hand: each pixel as the plain one-pixel blend makes
// it, wherever the picture lies and however it is cut; and a settled picture drawn so looks as it looked while
// it moved (drawn by SDL).
#include "engine/backend/sdl/SoftBlend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SpriteStore.h"
#include "support/SdlRig.h"
#include "support/SoftPixels.h"

namespace {

using engine::BlendSource;
using sdltest::Surface;

int ch(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// A backdrop whose every pixel differs from its neighbours in colour and alpha.
void paintBackdrop(Surface& t) {
    for (int y = 0; y < t.s->h; ++y)
        for (int x = 0; x < t.s->w; ++x)
            t.at(x, y) = (static_cast<std::uint32_t>((x * 71 + y * 13) & 0xFF) << 24) |
                         (static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16) |
                         (static_cast<std::uint32_t>((x * 5 + y * 53) & 0xFF) << 8) |
                         static_cast<std::uint32_t>((x * y + 7) & 0xFF);
}

// w x h: alphas 0, 255 and between, in every colour; its first and last rows see-through but for one pixel, a
// see-through row in the middle, and see-through ends on the other rows, so that each row's inked run differs.
void paintPicture(Surface& p) {
    const int w = p.s->w, h = p.s->h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t alphas[] = {0, 255, 1, 128, 254, 37, 255, 200, 255};
            std::uint32_t a = alphas[(x * 3 + y * 5) % 9];
            if (x < y % 3 || x >= w - (y % 2)) a = 0;
            if (y == h / 2 && h > 2) a = 0;
            if ((y == 0 || y == h - 1) && h > 2) a = x == (y * 7) % w ? 180 : 0;
            const std::uint32_t r = (x * 41 + y * 3) & 0xFF, g = (x * 9 + y * 61) & 0xFF, b = (x * y * 5 + 99) & 0xFF;
            p.at(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
}

using sdltest::withEachRowWidth;

TEST(SoftBlendTest, EveryPixelIsWhatThePlainOnePixelBlendMakesOfIt) {
    struct Case {
        const char* name;
        int w, h;  // the picture
        int x, y;  // its top left corner on the 40 x 30 target
        SDL_Rect clip;
        SDL_Color tint;
        Uint32 format;
    };
    const SDL_Color plain{255, 255, 255, 255}, colour{255, 180, 90, 255}, faded{255, 255, 255, 120},
        both{200, 60, 255, 77};
    const SDL_Rect all{0, 0, 40, 30};
    const std::vector<Case> cases = {
        {"plain, inside", 17, 11, 5, 4, all, plain, SDL_PIXELFORMAT_ARGB8888},
        {"tinted", 17, 11, 5, 4, all, colour, SDL_PIXELFORMAT_ARGB8888},
        {"faded", 17, 11, 5, 4, all, faded, SDL_PIXELFORMAT_ARGB8888},
        {"tinted and faded, XRGB", 17, 11, 5, 4, all, both, SDL_PIXELFORMAT_RGB888},
        {"one pixel wide", 1, 9, 3, 3, all, both, SDL_PIXELFORMAT_ARGB8888},
        {"three wide (no group of four)", 3, 7, 30, 20, all, colour, SDL_PIXELFORMAT_ARGB8888},
        {"four wide", 4, 6, 0, 0, all, plain, SDL_PIXELFORMAT_ARGB8888},
        {"five wide", 5, 6, 9, 9, all, faded, SDL_PIXELFORMAT_RGB888},
        {"thirteen wide", 13, 5, 2, 20, all, plain, SDL_PIXELFORMAT_ARGB8888},
        {"past the top left corner", 17, 11, -6, -3, all, both, SDL_PIXELFORMAT_ARGB8888},
        {"past the bottom right corner", 17, 11, 30, 24, all, plain, SDL_PIXELFORMAT_ARGB8888},
        {"rows and columns cut by the clip", 23, 19, 4, 3, {7, 5, 9, 11}, colour, SDL_PIXELFORMAT_ARGB8888},
        {"clip cutting an odd column off each end", 23, 19, 4, 3, {5, 0, 21, 30}, plain, SDL_PIXELFORMAT_RGB888},
        {"clip reaching past the target", 23, 19, 20, 15, {10, 10, 100, 100}, faded, SDL_PIXELFORMAT_ARGB8888},
        {"wider than the target", 50, 8, -5, 2, all, both, SDL_PIXELFORMAT_ARGB8888},
    };
    withEachRowWidth([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Surface picture(c.w, c.h);
            paintPicture(picture);
            const BlendSource source = BlendSource::of(picture.s, {0, 0, c.w, c.h});
            ASSERT_FALSE(source.empty());
            Surface target(40, 30, c.format), before(40, 30, c.format);
            paintBackdrop(target);
            paintBackdrop(before);
            engine::drawBlended(target.s, c.clip, source, c.x, c.y, c.tint);
            const int changed = sdltest::expectPixels(target, before, [&](int x, int y, std::uint32_t under) {
                const int px = x - c.x, py = y - c.y;
                const bool on = px >= 0 && py >= 0 && px < c.w && py < c.h && x >= c.clip.x && y >= c.clip.y &&
                                x < c.clip.x + c.clip.w && y < c.clip.y + c.clip.h;
                return on ? engine::blendedPixel(source.pixels[py * c.w + px], c.tint, under) : under;
            });
            EXPECT_GT(changed, 0) << "the picture shows";
        }
    });
}

TEST(SoftBlendTest, PixelsAreWhatSdlsOwnCopyLeavesWithTheTintAsItsMods) {
    // A picture of every alpha and colour over a backdrop of every colour: SDL's software renderer copying it with
    // the tint as its colour and alpha mod leaves the same colours; on ARGB pixels the same alphas too.
    Surface picture(61, 37);
    std::uint32_t seed = 2026;
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 61; ++x) {
            seed = seed * 1103515245u + 12345u;
            std::uint32_t p = seed >> 4;
            if (x % 7 == 0) p |= 0xFF000000u;  // runs with opaque pixels and see-through ones
            if (y % 5 == 0) p &= 0x00FFFFFFu;
            picture.at(x, y) = p;
        }
    const BlendSource source = BlendSource::of(picture.s, {0, 0, 61, 37});
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 180, 90, 255}, {255, 255, 255, 120},
                               {200, 60, 255, 77},   {0, 0, 0, 255},      {255, 255, 255, 1}};
    withEachRowWidth([&] {
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
            for (const SDL_Color& t : tints) {
                SCOPED_TRACE(std::to_string(t.r) + "," + std::to_string(t.g) + "," + std::to_string(t.b) + "," +
                             std::to_string(t.a) + (format == SDL_PIXELFORMAT_RGB888 ? " XRGB" : " ARGB"));
                Surface ours(80, 50, format), sdls(80, 50, format);
                paintBackdrop(ours);
                paintBackdrop(sdls);
                const SDL_Rect clip{3, 2, 70, 45};
                engine::drawBlended(ours.s, clip, source, 9, 6, t);
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls.s);
                SDL_Texture* texture = SDL_CreateTextureFromSurface(r, picture.s);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
                SDL_SetTextureAlphaMod(texture, t.a);
                SDL_RenderSetClipRect(r, &clip);
                const SDL_Rect at{9, 6, 61, 37};
                SDL_RenderCopy(r, texture, nullptr, &at);
                SDL_RenderFlush(r);
                SDL_DestroyTexture(texture);
                SDL_DestroyRenderer(r);
                // SDL clears an XRGB pixel's unused top byte under a mod, and writes each pixel a see-through one
                // covers: both leave what shows as it is.
                const bool plain = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
                const std::uint32_t shown = format == SDL_PIXELFORMAT_RGB888 && !plain ? 0x00FFFFFFu : 0xFFFFFFFFu;
                int wrong = 0;
                for (int y = 0; y < 50; ++y)
                    for (int x = 0; x < 80; ++x)
                        if ((ours.at(x, y) & shown) != (sdls.at(x, y) & shown) && ++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << ours.at(x, y) << ", SDL "
                                          << sdls.at(x, y);
                EXPECT_EQ(wrong, 0);
            }
    });
    // At its ends the blend is exact: a see-through pixel leaves the target, an opaque one untinted replaces it.
    EXPECT_EQ(engine::blendedPixel(0x00FFFFFFu, {255, 255, 255, 255}, 0x80406080u), 0x80406080u);
    EXPECT_EQ(engine::blendedPixel(0x00FFFFFFu, {10, 200, 30, 99}, 0x80406080u), 0x80406080u);
    EXPECT_EQ(engine::blendedPixel(0xFF123456u, {255, 255, 255, 255}, 0x80406080u), 0xFF123456u);
    EXPECT_EQ(engine::blendedPixel(0xFF123456u, {255, 255, 255, 0}, 0x80406080u), 0x80406080u);
}

TEST(SoftBlendTest, TheKeptCopyIsThePartWithEachRowsInkedRun) {
    Surface picture(12, 4, SDL_PIXELFORMAT_ABGR8888);  // not the renderer's own format: converted
    SDL_FillRect(picture.s, nullptr, 0);
    SDL_Rect inked{5, 1, 3, 2}, opaque{2, 3, 9, 1};
    SDL_FillRect(picture.s, &inked, SDL_MapRGBA(picture.s->format, 200, 100, 50, 128));
    SDL_FillRect(picture.s, &opaque, SDL_MapRGBA(picture.s->format, 10, 20, 30, 255));
    const BlendSource part = BlendSource::of(picture.s, {1, 0, 10, 4});
    ASSERT_EQ(part.w, 10);
    ASSERT_EQ(part.h, 4);
    EXPECT_FALSE(part.opaque);
    EXPECT_EQ(part.pixels[1 * 10 + 4], 0x80C86432u);
    EXPECT_EQ(part.pixels[3 * 10 + 1], 0xFF0A141Eu);
    const std::vector<std::pair<int, int>> runs = {{0, 0}, {4, 7}, {4, 7}, {1, 10}};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(part.rows[y].from, runs[y].first) << y;
        EXPECT_EQ(part.rows[y].to, runs[y].second) << y;
    }
    EXPECT_TRUE(BlendSource::of(picture.s, {2, 3, 9, 1}).opaque);
    for (SDL_Rect bad : {SDL_Rect{0, 0, 0, 4}, SDL_Rect{-1, 0, 4, 4}, SDL_Rect{4, 0, 9, 4}, SDL_Rect{0, 2, 4, 3}})
        EXPECT_TRUE(BlendSource::of(picture.s, bad).empty());
    EXPECT_TRUE(BlendSource::of(nullptr, {0, 0, 1, 1}).empty());
    // Opaque only when every pixel is, the middle of an inked row and the rows after a see-through one too.
    const struct {
        int x, y;
        std::uint32_t pixel;  // laid over an opaque 6 x 3
        bool opaque;
    } marks[] = {{0, 0, 0xFF102030u, true},
                 {3, 1, 0xFE102030u, false},
                 {3, 2, 0x7F102030u, false},
                 {5, 0, 0x00102030u, false},
                 {0, 2, 0x01000000u, false}};
    for (const auto& m : marks) {
        std::vector<std::uint32_t> pixels(18, 0xFF405060u);
        pixels[static_cast<std::size_t>(m.y) * 6 + m.x] = m.pixel;
        const BlendSource taken = BlendSource::taking(pixels, 6, 3);
        EXPECT_EQ(taken.opaque, m.opaque) << m.x << "," << m.y;
        EXPECT_EQ(taken.pixels, pixels);
        EXPECT_EQ(taken.rows[0].to - taken.rows[0].from, m.y == 0 && (m.pixel >> 24) == 0 ? 5 : 6);
    }
    EXPECT_TRUE(BlendSource::taking(std::vector<std::uint32_t>(5, 0xFF000000u), 2, 3).empty());
}

// A picture whose every pixel differs from its neighbours, see-through at its rim and in a hole.
std::vector<std::uint8_t> patternPng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const bool hole = std::abs(2 * x - w) < w / 4 && std::abs(2 * y - h) < h / 4;
            const std::uint32_t a = hole ? 0 : static_cast<std::uint32_t>(std::min(255, 20 + edge * 30));
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                (a << 24) | (((x * 37 + y * 11) & 0xFFu) << 16) | (((x * 5 + y * 53) & 0xFFu) << 8) | ((x * y) & 0xFFu);
        }
    return sdltest::pngOf(s);
}

using sdltest::Way;

// The list drawn with the halo picture.
std::vector<std::uint32_t> drawn(Uint32 format, const engine::DrawList& list, Way way) {
    return sdltest::drawn(format, list, way, {{"halo", patternPng(40, 30)}});
}

// The halo picture at `r`, coloured `c` (cut to its ellipse when round).
engine::DrawItem halo(engine::Rect r, engine::Colour c, bool round = false) {
    engine::DrawItem i;
    i.kind = engine::DrawItem::Kind::Sprite;
    i.sprite = "halo", i.rect = r, i.colour = c, i.round = round;
    return i;
}

// A felt-green rectangle over the whole 200 x 120 target.
engine::DrawItem backdrop() {
    engine::DrawItem b;
    b.kind = engine::DrawItem::Kind::Rect;
    b.rect = {0, 0, 200, 120};
    b.colour = engine::Colour(0.1f, 0.4f, 0.25f, 1);
    return b;
}

TEST(SoftBlendTest, ASettledPictureLooksAsItDidWhileItMoved) {
    using engine::Colour;
    using engine::DrawItem;
    auto sprite = [](engine::Rect r, Colour c) { return halo(r, c); };
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Ferro Club 1,250,000";
    text.fontSize = 15;
    text.rect = {30.4f, 60, 150, 24};
    text.colour = Colour(1, 0.85f, 0.3f, 0.9f);
    DrawItem shadowed = text;
    shadowed.bold = true;
    shadowed.shadow = true;
    shadowed.shadowColour = Colour(0, 0, 0, 0.6f);
    shadowed.shadowOffset = {1.5f, 1.5f};
    const DrawItem felt = backdrop();
    const struct {
        const char* name;
        DrawItem item;
    } cases[] = {
        {"its own size", sprite({20, 30, 40, 30}, Colour::white())},
        {"at a fraction of a pixel", sprite({20.6f, 30.4f, 40, 30}, Colour::white())},
        {"tinted", sprite({20.3f, 30, 40, 30}, Colour(1, 0.7f, 0.3f, 1))},
        {"faded", sprite({20, 30.7f, 40, 30}, Colour(1, 1, 1, 0.45f))},
        {"stretched, tinted and faded", sprite({13.5f, 22.2f, 67, 49}, Colour(0.9f, 0.5f, 1, 0.6f))},
        {"shrunk", sprite({50, 40, 29, 21}, Colour::white())},
        {"cut by the target's edge", sprite({-11.5f, 100.2f, 40, 30}, Colour(1, 1, 0.5f, 0.8f))},
        {"a line of text", text},
        {"bold text with a shadow", shadowed},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
            const engine::DrawList list{{200, 120}, {felt, c.item}};
            const std::vector<std::uint32_t> still = drawn(format, list, Way::Settled);
            const std::vector<std::uint32_t> bare = drawn(format, {{200, 120}, {felt}}, Way::Settled);
            for (Way other : {Way::Moving, Way::SdlAlone}) {
                const std::vector<std::uint32_t> theirs = drawn(format, list, other);
                ASSERT_EQ(theirs.size(), still.size());
                int most = 0, shown = 0;
                for (std::size_t k = 0; k < theirs.size(); ++k) {
                    for (int shift : {16, 8, 0})
                        most = std::max(most, std::abs(ch(theirs[k], shift) - ch(still[k], shift)));
                    shown += still[k] != bare[k];
                }
                // SDL's own copy of the kept copy (or of the text): the same colours. Against the moving picture
                // (SDL's scaled and modulated copy of the picture itself), the rounding SDL's two paths differ by;
                // a pixel a fraction off, or a stair at an edge, would differ by tens of levels.
                if (other == Way::SdlAlone) {
                    EXPECT_EQ(most, 0) << "against SDL's own";
                } else {
                    EXPECT_LE(most, 2) << "against the moving picture";
                }
                EXPECT_GT(shown, 100) << "the item is drawn";
            }
        }
}

}  // namespace

namespace {

// How far a moving round picture's pixels may lie from a settled one's (its ellipse's soft edge sampled again, a
// picture grown by half: 23 levels), and the share of its pixels off by more than three levels (6%).
constexpr int MOVING_ROUND_LEVELS = 24, MOVING_ROUND_EDGE_PERCENT = 8;

// A round picture that moves or pulses (an avatar popping up when its turn comes) is stretched from one copy cut
// to its ellipse at the picture's own size: at that size the very pixels a settled one shows, at any other within
// a few levels of them but where the ellipse's soft edge is sampled afresh, and no copy is kept for each size it
// passes.
TEST(SoftBlendTest, ARoundPictureLooksAlikeMovingAndSettledAndKeepsNoCopyPerSize) {
    using engine::Colour;
    using engine::DrawItem;
    auto round = [](engine::Rect r, Colour c) { return halo(r, c, true); };
    const DrawItem felt = backdrop();
    const struct {
        const char* name;
        DrawItem item;
    } cases[] = {
        {"its own size", round({20, 30, 40, 30}, Colour::white())},
        {"grown, off the grid", round({20.6f, 30.4f, 57, 41}, Colour::white())},
        {"shrunk, tinted and faded", round({50.3f, 40, 29, 21}, Colour(1, 0.7f, 0.3f, 0.6f))},
        {"cut by the target's edge", round({-11.5f, 90.2f, 40, 40}, Colour::white())},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
            const engine::DrawList list{{200, 120}, {felt, c.item}};
            const std::vector<std::uint32_t> settled = drawn(format, list, Way::Settled);
            const std::vector<std::uint32_t> moving = drawn(format, list, Way::Moving);
            EXPECT_NE(drawn(format, {{200, 120}, {felt}}, Way::Settled), settled) << "the picture shows";
            if (c.item.rect.w == 40 && c.item.rect.h == 30) {
                EXPECT_EQ(moving, settled);
                continue;
            }
            // Inside, a few levels (the picture's own pixels stretched either way); by more only on the edge.
            const std::vector<std::uint32_t> bare = drawn(format, {{200, 120}, {felt}}, Way::Settled);
            int worst = 0, edge = 0, shown = 0;
            ASSERT_EQ(moving.size(), settled.size());
            for (std::size_t k = 0; k < moving.size(); ++k) {
                int most = 0;
                for (int shift : {16, 8, 0})
                    most = std::max(most, std::abs(ch(moving[k], shift) - ch(settled[k], shift)));
                worst = std::max(worst, most);
                edge += most > 3;
                shown += settled[k] != bare[k];
            }
            EXPECT_LE(worst, MOVING_ROUND_LEVELS);
            EXPECT_LE(edge * 100, shown * MOVING_ROUND_EDGE_PERCENT) << edge << " of " << shown << " pixels";
        }

    // A pulse through twenty sizes, then still: the copies of sizes gone do not stay.
    sdltest::Surface target(200, 120);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
    engine::FontSet fonts;
    engine::AssetStore assets;
    engine::SpriteStore sprites(assets);
    sprites.add("halo", engine::SpriteStore::decode(patternPng(40, 30)));
    {
        engine::SdlRenderer drawer(renderer, fonts, sprites);
        drawer.setSoftwareTarget(target.s, nullptr);
        for (int k = 0; k <= 25; ++k) {
            const float grow = static_cast<float>(std::min(k, 20));
            const engine::DrawList list{
                {200, 120}, {felt, round({60 - grow, 40 - grow, 40 + 2 * grow, 30 + 2 * grow}, Colour::white())}};
            const std::vector<bool> flags{true, k > 21};
            // Drawn in a changed area, as a table draws its frames: a whole-window frame drops unseen copies anyway.
            const std::vector<SDL_Rect> area =
                k == 0 ? std::vector<SDL_Rect>{} : std::vector<SDL_Rect>{{0, 0, 200, 120}};
            drawer.render(list, 200, 120, area, &flags);
            EXPECT_LE(drawer.stretchedCount(), 2u) << "frame " << k;
        }
        EXPECT_LE(drawer.stretchedCount(), 2u) << "the settled size's copy stays, and the picture's own";
    }
    SDL_DestroyRenderer(renderer);
}

// A part-filled turn ring: each pixel whose middle lies within the filled share of a turn, clockwise from
// straight up about the sector's middle, blended as drawBlended blends it, and no other touched. The reference
// finds the angle with atan2; pixels a hair's breadth from the last edge may fall either way.
TEST(SoftBlendTest, ASectorShowsThePixelsWithinItsShareOfATurn) {
    using sdltest::Surface;
    struct Case {
        const char* name;
        float cx, cy, turns;
        SDL_Rect clip;
    };
    const SDL_Rect all{0, 0, 40, 30};
    const std::vector<Case> cases = {
        {"nothing", 20, 15, 0, all},
        {"a tenth", 20, 15, 0.1f, all},
        {"a quarter, middle off the grid", 19.3f, 14.6f, 0.25f, all},
        {"a half", 20, 15, 0.5f, all},
        {"just over a half", 20.5f, 15.5f, 0.55f, all},
        {"three quarters", 18, 16, 0.75f, all},
        {"all but a wedge: two runs a row above the middle", 20.2f, 15.4f, 0.9f, all},
        {"all but a sliver", 20, 15, 0.995f, all},
        {"whole", 20, 15, 1, all},
        {"cut by a clip", 20, 15, 0.7f, {14, 9, 13, 11}},
        {"middle outside the picture", 2, 2, 0.3f, all},
    };
    Surface picture(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            picture.at(x, y) = (static_cast<std::uint32_t>((x * 29 + y * 7) % 256) << 24) |
                               static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFFFFFF);
    const BlendSource source = BlendSource::of(picture.s, {0, 0, 23, 17});
    const int px = 9, py = 7;  // the picture's top left corner on the 40 x 30 target
    sdltest::withEachRowWidth([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Surface target(40, 30), before(40, 30);
            paintBackdrop(target);
            paintBackdrop(before);
            engine::drawBlendedSector(target.s, c.clip, source, px, py, {c.cx, c.cy, c.turns});
            const double end = c.turns * 2 * std::numbers::pi;
            int unsure = 0;
            const int changed = sdltest::expectPixels(target, before, [&](int x, int y, std::uint32_t under) {
                const bool on = x >= px && y >= py && x < px + 23 && y < py + 17 && x >= c.clip.x && y >= c.clip.y &&
                                x < c.clip.x + c.clip.w && y < c.clip.y + c.clip.h;
                if (!on) return under;
                double angle = std::atan2(x + 0.5 - c.cx, c.cy - (y + 0.5));
                if (angle < 0) angle += 2 * std::numbers::pi;
                const bool inside = c.turns >= 1 || angle < end;
                if (std::abs(angle - end) < 1e-4) return ++unsure, target.at(x, y);
                return inside
                           ? engine::blendedPixel(source.pixels[(y - py) * 23 + (x - px)], {255, 255, 255, 255}, under)
                           : under;
            });
            EXPECT_LE(unsure, 2);
            if (c.turns > 0.05f) {
                EXPECT_GT(changed, 0) << "the sector shows";
            }
            if (c.turns == 0) {
                EXPECT_EQ(changed, 0);
            }
        }
    });
}

}  // namespace

namespace {

// An opaque picture at its own size, untinted, is copied by us: every byte of the target (an XRGB pixel's top
// byte too) as SDL's software renderer leaves it copying the picture's texture (in the target's format, as the
// renderer keeps opaque pictures) unblended, wherever the copy lies, however it is cut.
TEST(SoftBlendTest, AnOpaquePictureIsCopiedAsSdlCopiesIt) {
    // A 45 x 30 picture, opaque, every pixel unlike its neighbours; the cases copy parts of it.
    Surface picture(45, 30);
    paintPicture(picture);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 45; ++x) picture.at(x, y) |= 0xFF000000u;
    const struct {
        const char* name;
        SDL_Rect part;
        int x, y;
        SDL_Rect clip;
        int shown;  // pixels of the picture that show
    } cases[] = {
        {"whole, inside", {0, 0, 45, 30}, 7, 5, {0, 0, 80, 50}, 45 * 30},
        {"a part of odd size", {3, 2, 37, 23}, 11, 9, {0, 0, 80, 50}, 37 * 23},
        {"one pixel", {44, 29, 1, 1}, 79, 49, {0, 0, 80, 50}, 1},
        {"one column", {5, 0, 1, 30}, 0, 3, {0, 0, 80, 50}, 30},
        {"one row", {0, 17, 45, 1}, 20, 0, {0, 0, 80, 50}, 45},
        {"past the top left corner", {0, 0, 45, 30}, -13, -7, {0, 0, 80, 50}, 32 * 23},
        {"past the bottom right corner", {2, 1, 41, 27}, 61, 33, {0, 0, 80, 50}, 19 * 17},
        {"wider and taller than the clip", {0, 0, 45, 30}, 2, 1, {9, 4, 13, 17}, 13 * 17},
        {"cut by a clip at odd places", {1, 1, 43, 28}, 5, 8, {6, 10, 31, 3}, 31 * 3},
        {"a clip reaching past the target", {0, 0, 45, 30}, 40, 25, {30, 20, 90, 90}, 40 * 25},
        {"wholly outside the clip", {0, 0, 45, 30}, 30, 10, {0, 0, 29, 50}, 0},
        {"an empty clip", {0, 0, 45, 30}, 10, 10, {-2, -2, 1, 1}, 0},
        {"wholly outside the target", {0, 0, 45, 30}, 80, 0, {0, 0, 80, 50}, 0},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        const engine::CopySource source45 = engine::CopySource::of(picture.s, {0, 0, 45, 30}, format);
        ASSERT_FALSE(source45.empty());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
            Surface ours(80, 50, format), sdls(80, 50, format);
            paintBackdrop(ours);
            paintBackdrop(sdls);
            const engine::CopySource source = engine::CopySource::of(picture.s, c.part, format);
            ASSERT_EQ(source.w, c.part.w);
            engine::drawCopied(ours.s, c.clip, source, c.x, c.y);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls.s);
            SDL_Surface* same = SDL_ConvertSurfaceFormat(picture.s, format, 0);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(r, same);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderSetClipRect(r, &c.clip);
            const SDL_Rect at{c.x, c.y, c.part.w, c.part.h};
            SDL_RenderCopy(r, texture, &c.part, &at);
            SDL_RenderFlush(r);
            SDL_DestroyTexture(texture);
            SDL_FreeSurface(same);
            SDL_DestroyRenderer(r);
            Surface before(80, 50, format);
            paintBackdrop(before);
            int changed = 0;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 80; ++x) changed += sdls.at(x, y) != before.at(x, y);
            sdltest::expectPixels(ours, before, [&](int x, int y, std::uint32_t) { return sdls.at(x, y); });
            // SDL's copy covers as many pixels as the case shows: each one it changed was under the picture.
            EXPECT_EQ(changed, c.shown);
        }
        // A target of another format is not drawn on; the part must lie inside the picture.
        Surface other(80, 50, format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
        paintBackdrop(other);
        const std::vector<std::uint32_t> untouched = other.all();
        engine::drawCopied(other.s, {0, 0, 80, 50}, source45, 0, 0);
        EXPECT_EQ(other.all(), untouched);
    }
    for (SDL_Rect bad : {SDL_Rect{40, 0, 6, 30}, SDL_Rect{0, -1, 45, 30}, SDL_Rect{0, 0, 0, 30}})
        EXPECT_TRUE(engine::CopySource::of(picture.s, bad, SDL_PIXELFORMAT_ARGB8888).empty());
    EXPECT_TRUE(engine::CopySource::of(picture.s, {0, 0, 45, 30}, SDL_PIXELFORMAT_RGB565).empty());
}

}  // namespace

namespace {

// A shaded picture (a line of text whose colour runs from its top to its bottom): every colour as SDL's software
// renderer leaves it drawing the picture's texture on an upright rectangle of two triangles, the top corners of
// one colour and the bottom ones of another; on ARGB pixels every alpha too.
TEST(SoftBlendTest, AShadedPictureIsBlendedAsSdlsTrianglesBlendIt) {
    Surface line(40, 17), square(21, 21);
    paintPicture(line);
    paintPicture(square);
    const BlendSource lineSource = BlendSource::of(line.s, {0, 0, 40, 17});
    const BlendSource squareSource = BlendSource::of(square.s, {0, 0, 21, 21});
    const SDL_Color gold{255, 235, 140, 255}, amber{230, 120, 30, 255}, white{255, 255, 255, 255},
        faded{40, 200, 255, 90};
    const struct {
        const char* name;
        bool square;
        SDL_Rect to, clip;
        SDL_Color top, bottom;
    } cases[] = {
        {"at its own size", false, {9, 6, 40, 17}, {0, 0, 80, 50}, gold, amber},
        {"fading towards the bottom", false, {9, 6, 40, 17}, {0, 0, 80, 50}, white, faded},
        {"fading towards the top", false, {30, 20, 40, 17}, {0, 0, 80, 50}, faded, white},
        {"square (its diagonal through the middles)", true, {12, 13, 21, 21}, {0, 0, 80, 50}, gold, faded},
        {"a pixel wider", false, {9, 6, 41, 17}, {0, 0, 80, 50}, gold, amber},
        {"a pixel narrower", false, {9, 6, 39, 17}, {0, 0, 80, 50}, gold, amber},
        {"taller and narrower", false, {3, 4, 29, 31}, {0, 0, 80, 50}, amber, gold},
        {"past the top left corner", false, {-13, -5, 40, 17}, {0, 0, 80, 50}, gold, faded},
        {"past the bottom right corner", true, {66, 38, 21, 21}, {0, 0, 80, 50}, white, amber},
        {"cut by a clip at odd places", false, {9, 6, 40, 17}, {14, 9, 23, 5}, gold, amber},
        {"a clip reaching past the target", false, {50, 40, 40, 17}, {45, 35, 90, 90}, faded, gold},
        {"an empty clip", false, {9, 6, 40, 17}, {-2, -2, 1, 1}, gold, amber},
    };
    withEachRowWidth([&] {
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
                Surface ours(80, 50, format), sdls(80, 50, format), before(80, 50, format);
                for (Surface* s : {&ours, &sdls, &before}) paintBackdrop(*s);
                engine::drawShaded(ours.s, c.clip, c.square ? squareSource : lineSource, c.to, c.top, c.bottom);
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls.s);
                SDL_Texture* texture = SDL_CreateTextureFromSurface(r, c.square ? square.s : line.s);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_RenderSetClipRect(r, &c.clip);
                const float x0 = static_cast<float>(c.to.x), y0 = static_cast<float>(c.to.y);
                const float x1 = x0 + static_cast<float>(c.to.w), y1 = y0 + static_cast<float>(c.to.h);
                const SDL_Vertex q[4] = {{{x0, y0}, c.top, {0, 0}},
                                         {{x1, y0}, c.top, {1, 0}},
                                         {{x1, y1}, c.bottom, {1, 1}},
                                         {{x0, y1}, c.bottom, {0, 1}}};
                const int order[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(r, texture, q, 4, order, 6);
                SDL_RenderFlush(r);
                SDL_DestroyTexture(texture);
                SDL_DestroyRenderer(r);
                // SDL writes an XRGB pixel's unused top byte (and each pixel a see-through one covers): neither
                // changes what shows.
                const std::uint32_t shown = format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                int wrong = 0, changed = 0;
                for (int y = 0; y < 50; ++y)
                    for (int x = 0; x < 80; ++x) {
                        changed += (sdls.at(x, y) & shown) != (before.at(x, y) & shown);
                        if ((ours.at(x, y) & shown) != (sdls.at(x, y) & shown) && ++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << ours.at(x, y) << ", SDL "
                                          << sdls.at(x, y);
                    }
                EXPECT_EQ(wrong, 0);
                if (c.clip.x >= 0) {
                    EXPECT_GT(changed, 20) << "the picture shows";
                }
            }
    });
}

}  // namespace

namespace {

// Fails for each pixel of a picture drawn by the renderer (200 wide) whose colour is not SDL's (the first few
// named).
void expectSdlsColours(const std::vector<std::uint32_t>& ours, const std::vector<std::uint32_t>& sdls) {
    ASSERT_EQ(ours.size(), sdls.size());
    int wrong = 0;
    for (std::size_t k = 0; k < ours.size(); ++k)
        if (ours[k] != sdls[k] && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << k % 200 << "," << k / 200 << std::hex << ": " << ours[k] << ", SDL "
                          << sdls[k];
    EXPECT_EQ(wrong, 0);
}

// A clip pushed (or popped) in a draw list.
engine::DrawItem clipItem(engine::DrawItem::Kind kind, engine::Rect r) {
    engine::DrawItem i;
    i.kind = kind, i.rect = r;
    return i;
}

// A shaded line of text drawn through the renderer onto a software target (blended by us where it is upright)
// shows every colour SDL's own triangles show, wherever it lies and however it is cut.
TEST(SoftBlendTest, AShadedLineOfTextLooksAsSdlDrawsIt) {
    using engine::Colour;
    using engine::DrawItem;
    auto line = [](engine::Rect r, Colour top, Colour bottom) {
        DrawItem i;
        i.kind = DrawItem::Kind::Text;
        i.text = "Bỏ Lượt 1,250";
        i.fontSize = 17;
        i.bold = true;
        i.rect = r, i.colour = top, i.colourBottom = bottom, i.gradient = true;
        return i;
    };
    const Colour gold(1, 0.92f, 0.55f), amber(0.9f, 0.45f, 0.1f), fading(0.3f, 0.8f, 1, 0.35f);
    DrawItem shadowed = line({40.3f, 50.6f, 120, 26}, gold, amber);
    shadowed.shadow = true;
    shadowed.shadowColour = Colour(0, 0, 0, 0.6f);
    shadowed.shadowOffset = {1.5f, 1.5f};
    DrawItem turned = line({40, 40, 120, 26}, gold, amber);
    turned.angle = 12;
    const struct {
        const char* name;
        std::vector<DrawItem> items;
    } cases[] = {
        {"at whole pixels", {line({30, 40, 140, 26}, gold, amber)}},
        {"at fractions of a pixel", {line({30.7f, 40.4f, 140, 26}, gold, amber)}},
        {"fading towards its foot", {line({12.5f, 70.2f, 150, 30}, Colour::white(), fading)}},
        {"with a shadow", {shadowed}},
        // Its left corners land a float's rounding short of a whole pixel, where SDL truncates towards zero.
        {"past the target's corner", {line({-35.3f, -9.3f, 140, 26}, amber, gold)}},
        {"cut by a clip",
         {clipItem(DrawItem::Kind::PushClip, {52.5f, 47.3f, 61, 9}), line({30.2f, 40.6f, 140, 26}, gold, amber),
          clipItem(DrawItem::Kind::PopClip, {})}},
        {"turned (SDL's)", {turned}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
            engine::DrawList list{{200, 120}, {backdrop()}};
            list.items.insert(list.items.end(), c.items.begin(), c.items.end());
            const std::vector<std::uint32_t> sdls = drawn(format, list, Way::SdlAlone);
            const std::vector<std::uint32_t> bare = drawn(format, {{200, 120}, {backdrop()}}, Way::SdlAlone);
            int shown = 0;
            for (std::size_t k = 0; k < sdls.size(); ++k) shown += sdls[k] != bare[k];
            EXPECT_GT(shown, 30) << "the line shows";
            for (Way way : {Way::Settled, Way::Moving}) {
                const std::vector<std::uint32_t> ours = drawn(format, list, way);
                expectSdlsColours(ours, sdls);
            }
        }
}

}  // namespace

namespace {

// An opaque picture at its own size, untinted (a table's felt), copied by us onto a software target: at the whole
// pixels SDL truncates its rectangle to, cut as SDL cuts it, in the colours SDL's own copy shows.
TEST(SoftBlendTest, AnOpaquePictureAtItsOwnSizeLandsWhereSdlPutsIt) {
    using engine::DrawItem;
    SDL_Surface* board = SDL_CreateRGBSurfaceWithFormat(0, 70, 45, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 70; ++x)
            sdltest::pixel(board, x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                                          static_cast<std::uint32_t>((x * 5 + y * 53) & 0xFF) << 8 |
                                          static_cast<std::uint32_t>((x * y) & 0xFF);
    const std::vector<std::uint8_t> png = sdltest::pngOf(board);
    auto sprite = [](engine::Rect r) {
        DrawItem i;
        i.kind = DrawItem::Kind::Sprite;
        i.sprite = "board", i.rect = r, i.colour = engine::Colour::white();
        return i;
    };
    const struct {
        const char* name;
        std::vector<DrawItem> items;
    } cases[] = {
        {"at whole pixels", {sprite({20, 30, 70, 45})}},
        {"at fractions of a pixel", {sprite({20.6f, 30.7f, 70, 45})}},
        {"past the top left corner, at fractions", {sprite({-11.5f, -7.7f, 70, 45})}},
        {"past the bottom right corner", {sprite({150.3f, 90.8f, 70, 45})}},
        {"cut by a clip at odd places",
         {clipItem(DrawItem::Kind::PushClip, {31.5f, 40.2f, 23, 17}), sprite({20.4f, 30.5f, 70, 45}),
          clipItem(DrawItem::Kind::PopClip, {})}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
            engine::DrawList list{{200, 120}, {backdrop()}};
            list.items.insert(list.items.end(), c.items.begin(), c.items.end());
            const std::vector<std::uint32_t> sdls = sdltest::drawn(format, list, Way::SdlAlone, {{"board", png}});
            for (Way way : {Way::Settled, Way::Moving}) {
                const std::vector<std::uint32_t> ours = sdltest::drawn(format, list, way, {{"board", png}});
                expectSdlsColours(ours, sdls);
            }
        }
}

}  // namespace
