// Pictures stretched and blended into software pixels by our own hand: each pixel as the plain one-pixel stretch
// and blend make it, the same pixels SDL's software renderer leaves for its smoothed copy at that size (or its copy
// at the picture's own size), and a moving picture drawn so through the renderer looks as SDL alone draws it.
#include "engine/backend/sdl/SoftStretch.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SpriteStore.h"
#include "support/SdlRig.h"
#include "support/SoftPixels.h"

namespace {

using engine::StretchTexels;
using sdltest::pixel;
using sdltest::Surface;

std::uint32_t next(std::uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed ^ (seed >> 15);
}

// Every channel of every pixel differs from its neighbours'; runs of opaque pixels, see-through ones and between.
void paintNoise(SDL_Surface* p, std::uint32_t seed) {
    for (int y = 0; y < p->h; ++y)
        for (int x = 0; x < p->w; ++x) {
            std::uint32_t v = next(seed);
            if ((x + y) % 7 == 0) v |= 0xFF000000u;
            if ((x * 3 + y) % 11 == 0) v &= 0x00FFFFFFu;
            pixel(p, x, y) = v;
        }
}

// A card: opaque but for its rounded, hard-edged corners, which are wholly see-through.
void paintCard(SDL_Surface* p) {
    const int w = p->w, h = p->h, r = 9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = std::clamp(x, r, w - 1 - r), cy = std::clamp(y, r, h - 1 - r);
            const bool in = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            const std::uint32_t rgb =
                ((x * 37 + y * 11) & 0xFFu) << 16 | ((x * 5 + y * 53) & 0xFFu) << 8 | ((x * y) & 0xFFu);
            pixel(p, x, y) = in ? 0xFF000000u | rgb : rgb;
        }
}

const SDL_Color PLAIN{255, 255, 255, 255}, TINTED{255, 180, 90, 255}, FADED{255, 255, 255, 120}, BOTH{200, 60, 255, 77};

TEST(SoftStretchTest, EveryPixelIsThePlainOnePixelStretchBlended) {
    struct Case {
        const char* name;
        int pw, ph;     // the picture
        SDL_Rect part;  // of it, stretched
        SDL_Rect to;    // onto the 60 x 50 target
        SDL_Rect clip;
        SDL_Color tint;
        Uint32 format;
    };
    const SDL_Rect all{0, 0, 60, 50};
    constexpr Uint32 A = SDL_PIXELFORMAT_ARGB8888, X = SDL_PIXELFORMAT_RGB888;
    const std::vector<Case> cases = {
        {"shrunk", 40, 30, {0, 0, 40, 30}, {5, 4, 29, 21}, all, PLAIN, A},
        {"grown, tinted", 20, 14, {0, 0, 20, 14}, {3, 2, 51, 43}, all, TINTED, A},
        {"a part of the picture, faded", 40, 30, {7, 3, 19, 22}, {10, 6, 33, 17}, all, FADED, X},
        {"one texel wide and one high", 9, 9, {4, 2, 1, 1}, {8, 8, 13, 6}, all, BOTH, A},
        {"one texel wide, stretched tall", 9, 9, {2, 0, 1, 9}, {8, 3, 5, 40}, all, PLAIN, A},
        {"two texels, many pixels", 2, 2, {0, 0, 2, 2}, {0, 0, 37, 23}, all, TINTED, X},
        {"to one pixel", 40, 30, {0, 0, 40, 30}, {30, 30, 1, 1}, all, PLAIN, A},
        {"three pixels wide (no group of four)", 40, 30, {0, 0, 40, 30}, {30, 3, 3, 30}, all, BOTH, A},
        {"past the top left corner", 40, 30, {0, 0, 40, 30}, {-9, -5, 31, 27}, all, TINTED, A},
        {"past the bottom right corner, clipped", 40, 30, {0, 0, 40, 30}, {41, 33, 30, 23}, {0, 40, 55, 10}, FADED, X},
        {"cut inside by the clip: stretched afresh", 40, 30, {0, 0, 40, 30}, {4, 5, 47, 37}, {11, 9, 17, 23}, PLAIN, A},
        {"inside, an odd column cut off each end", 40, 30, {3, 2, 33, 25}, {4, 5, 29, 21}, {5, 0, 27, 50}, BOTH, X},
        {"wider than the target", 40, 30, {0, 0, 40, 30}, {-7, 2, 75, 19}, all, PLAIN, A},
        {"at its own size, cut by the clip", 40, 30, {5, 5, 31, 22}, {9, 7, 31, 22}, {0, 11, 33, 50}, TINTED, X},
    };
    sdltest::withEachRowWidth([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Surface picture(c.pw, c.ph);
            paintNoise(picture.s, 77);
            const StretchTexels texels = StretchTexels::of(picture.s);
            ASSERT_FALSE(texels.empty());
            Surface target(60, 50, c.format), before(60, 50, c.format);
            paintNoise(target.s, 5);
            paintNoise(before.s, 5);
            engine::drawStretched(target.s, c.clip, texels, c.part, c.to, c.tint);
            const engine::StretchCut cut = engine::stretchCut(target.s, c.clip, texels, c.part, c.to);
            const int changed = sdltest::expectPixels(target, before, [&](int x, int y, std::uint32_t under) {
                const SDL_Point p{x, y};
                if (!SDL_PointInRect(&p, &cut.shown)) return under;
                const std::uint32_t stretched =
                    engine::stretchedPixel(texels, cut.part, cut.to.w, cut.to.h, x - cut.to.x, y - cut.to.y);
                return engine::blendedPixel(stretched, c.tint, under);
            });
            EXPECT_GT(changed, 0) << "the picture shows";
        }
    });
}

TEST(SoftStretchTest, EveryPixelIsThePlainStretchAtAGlidesSizesAndEveryStep) {
    // The wide rows find a group's texels among eight in a row from its first, where the group's steps and the
    // picture's row allow, and read them a texel at a time elsewhere: each pixel must be the plain stretch's all the
    // same, at a camera glide's sizes, grown many times, at steps of two texels and past, a part reaching the
    // picture's last column, every width's last few pixels, cut by clips, by the target's edges and in bands (as
    // around a wheel's core, cut as the whole is). The pictures' rows lie one after the other, the last ending where
    // its pixels do, so that a read past a row's end would read past them.
    struct Case {
        std::string name;
        int pw, ph;     // the picture
        SDL_Rect part;  // of it, stretched
        SDL_Rect to;    // onto the 760 x 380 target
        SDL_Rect clip;
        SDL_Color tint;
        Uint32 format;
        int bands = 1;  // drawn in this many bands of the clip, each cut as the whole clip
    };
    const SDL_Rect all{0, 0, 760, 380};
    constexpr Uint32 A = SDL_PIXELFORMAT_ARGB8888, X = SDL_PIXELFORMAT_RGB888;
    std::vector<Case> cases = {
        {"a roulette bowl shrunk in a glide", 704, 704, {0, 0, 704, 704}, {147, 7, 465, 366}, all, PLAIN, X},
        {"a board grown across and shrunk down", 700, 300, {0, 0, 700, 300}, {9, 60, 739, 250}, all, TINTED, X},
        {"the bowl in bands around a core", 704, 704, {0, 0, 704, 704}, {150, 4, 466, 367}, all, PLAIN, X, 5},
        {"the board in bands, faded", 700, 300, {0, 0, 700, 300}, {5, 61, 741, 251}, {0, 90, 760, 130}, FADED, A, 3},
        {"grown many times", 13, 9, {0, 0, 13, 9}, {30, 20, 301, 203}, all, BOTH, A},
        {"two texels a step", 160, 60, {0, 0, 160, 60}, {11, 13, 80, 30}, all, TINTED, A},
        {"a little past two texels a step", 203, 60, {0, 0, 203, 60}, {11, 13, 100, 29}, all, PLAIN, X},
        {"three texels a step", 300, 90, {0, 0, 300, 90}, {11, 13, 100, 30}, all, FADED, A},
        {"a part to the picture's last column", 300, 40, {120, 5, 180, 30}, {3, 2, 251, 37}, all, BOTH, A},
        {"a part to the last column, shrunk", 300, 40, {100, 0, 200, 40}, {3, 2, 133, 29}, all, PLAIN, X},
        {"a part inside a wider picture", 300, 80, {37, 11, 101, 50}, {50, 20, 133, 71}, all, TINTED, X},
        {"cut inside: stretched afresh", 704, 704, {0, 0, 704, 704}, {100, 10, 470, 360}, {161, 57, 203, 141}, BOTH, A},
        {"past the target's edges", 700, 300, {0, 0, 700, 300}, {-37, -20, 840, 430}, all, PLAIN, X},
    };
    for (int w = 64; w < 72; ++w) {
        cases.push_back({"grown to " + std::to_string(w), 50, 20, {0, 0, 50, 20}, {7, 9, w, 31}, all, PLAIN, A});
        cases.push_back({"shrunk to " + std::to_string(w), 150, 40, {3, 1, 147, 37}, {90, 9, w, 23}, all, TINTED, X});
    }
    sdltest::withEachRowWidth([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Surface painted(c.pw, c.ph);
            paintNoise(painted.s, 1234);
            const engine::BlendSource picture = engine::BlendSource::of(painted.s, {0, 0, c.pw, c.ph});
            const StretchTexels texels = StretchTexels::of(picture);
            ASSERT_EQ(texels.stride, c.pw);
            Surface drawn(760, 380, c.format), plain(760, 380, c.format);
            paintNoise(drawn.s, 8);
            paintNoise(plain.s, 8);
            // Drawn first elsewhere with the same columns from the same first one but fewer of them: what the stretch
            // keeps of its columns from one draw to the next must be of the draw it serves.
            Surface elsewhere(760, 380, c.format);
            engine::drawStretched(elsewhere.s, {c.clip.x, c.clip.y, c.clip.w / 2, c.clip.h}, texels, c.part, c.to,
                                  c.tint, &c.clip);
            for (int b = 0; b < c.bands; ++b) {
                const int y0 = c.clip.y + b * c.clip.h / c.bands, y1 = c.clip.y + (b + 1) * c.clip.h / c.bands;
                const SDL_Rect band{c.clip.x, y0, c.clip.w, y1 - y0};
                engine::drawStretched(drawn.s, band, texels, c.part, c.to, c.tint, c.bands > 1 ? &c.clip : nullptr);
            }
            // The same drawn one pixel at a time.
            const engine::StretchCut cut = engine::stretchCut(plain.s, c.clip, texels, c.part, c.to);
            ASSERT_GT(cut.shown.w * cut.shown.h, 0);
            for (int y = cut.shown.y; y < cut.shown.y + cut.shown.h; ++y)
                for (int x = cut.shown.x; x < cut.shown.x + cut.shown.w; ++x)
                    plain.at(x, y) = engine::blendedPixel(
                        engine::stretchedPixel(texels, cut.part, cut.to.w, cut.to.h, x - cut.to.x, y - cut.to.y),
                        c.tint, plain.at(x, y));
            const int changed = sdltest::expectPixels(drawn, plain, [](int, int, std::uint32_t p) { return p; });
            EXPECT_EQ(changed, 0);
        }
    });
}

TEST(SoftStretchTest, APlainStretchMixesNeighboursAndKeepsItsEnds) {
    // Two texels, black and white, stretched to eight pixels: the first two take the first texel, the last two
    // the last, and those between step from one to the other.
    Surface picture(2, 1);
    picture.at(0, 0) = 0xFF000000u;
    picture.at(1, 0) = 0xFFFFFFFFu;
    const StretchTexels texels = StretchTexels::of(picture.s);
    std::vector<int> greys;
    for (int x = 0; x < 8; ++x)
        greys.push_back(static_cast<int>(engine::stretchedPixel(texels, {0, 0, 2, 1}, 8, 3, x, 1) & 0xFF));
    EXPECT_EQ(greys, (std::vector<int>{0, 0, 31, 95, 159, 223, 255, 255}));
    // At its own size every pixel is its texel.
    Surface noise(13, 7);
    paintNoise(noise.s, 3);
    int moved = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            moved += engine::stretchedPixel(StretchTexels::of(noise.s), {0, 0, 13, 7}, 13, 7, x, y) != noise.at(x, y);
    EXPECT_EQ(moved, 0);
    // Pixels it cannot read are none to stretch.
    Surface other(4, 4, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_TRUE(StretchTexels::of(other.s).empty());
    EXPECT_TRUE(StretchTexels::of(nullptr).empty());
    EXPECT_TRUE(StretchTexels::of(engine::BlendSource{}).empty());
}

// What SDL's software renderer leaves copying part `part` of the picture to `to` inside `clip`, smoothed, with the
// tint as its colour and alpha mod: blended, or for an opaque picture copied from a texture in the target's own
// format, as SdlRenderer draws those.
void sdlCopy(Surface& target, SDL_Surface* picture, SDL_Rect part, SDL_FRect to, SDL_Rect clip, SDL_Color tint,
             bool opaque) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.s);
    SDL_Surface* same = opaque ? SDL_ConvertSurfaceFormat(picture, target.s->format->format, 0) : nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, same ? same : picture);
    SDL_FreeSurface(same);
    SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderCopyF(r, texture, &part, &to);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(r);
}

TEST(SoftStretchTest, PixelsAreWhatSdlsOwnSmoothedCopyLeaves) {
    // A 120 x 170 card at 0.6 to 1.0 of its size and a picture of every alpha and colour grown and shrunk, at
    // fractions of a pixel, tinted and faded, cut by clips and by the target's edges, on both formats.
    Surface card(120, 170), noise(61, 37);
    paintCard(card.s);
    paintNoise(noise.s, 2026);
    struct Case {
        SDL_Surface* picture;
        bool opaque;  // drawn as SdlRenderer draws an opaque picture
        SDL_Rect part;
        SDL_FRect to;
        SDL_Rect clip;
        SDL_Color tint;
    };
    std::vector<Case> cases;
    const SDL_Rect all{0, 0, 240, 200}, cut{37, 21, 101, 133}, strip{0, 90, 240, 17};
    const SDL_Color tints[] = {PLAIN, TINTED, FADED, BOTH, {0, 0, 0, 255}, {255, 255, 255, 1}};
    int k = 0;
    for (float scale = 0.6f; scale <= 1.001f; scale += 0.05f, ++k) {
        const SDL_FRect to{17.3f + k * 3.1f, 9.7f + k * 1.7f, 120 * scale, 170 * scale};
        cases.push_back({card.s, false, {0, 0, 120, 170}, to, all, tints[k % 6]});
        cases.push_back({card.s, false, {0, 0, 120, 170}, to, k % 2 ? cut : strip, tints[(k + 3) % 6]});
    }
    cases.push_back({card.s, false, {0, 0, 120, 170}, {-31.6f, 120.2f, 98.4f, 139.5f}, all, PLAIN});
    cases.push_back({card.s, false, {0, 0, 120, 170}, {110.5f, -40.8f, 84, 119}, cut, BOTH});
    cases.push_back({card.s, false, {11, 13, 80, 90}, {30.9f, 30.1f, 127.7f, 99.2f}, cut, TINTED});
    // At its own size: each pixel its texel, cut as SDL cuts a copy.
    cases.push_back({card.s, false, {0, 0, 120, 170}, {60.8f, 12.3f, 120, 170}, cut, TINTED});
    cases.push_back({card.s, false, {0, 0, 120, 170}, {-20.2f, 50.9f, 120, 170}, all, PLAIN});
    cases.push_back({noise.s, false, {0, 0, 61, 37}, {3.5f, 4.5f, 203.3f, 151.9f}, all, FADED});
    cases.push_back({noise.s, false, {0, 0, 61, 37}, {40.2f, 50.6f, 22.7f, 13.1f}, all, BOTH});
    cases.push_back({noise.s, false, {5, 5, 30, 20}, {40.2f, 50.6f, 120.4f, 61.9f}, {50, 40, 77, 51}, PLAIN});
    cases.push_back({noise.s, false, {3, 2, 1, 30}, {10, 10, 7, 90}, all, TINTED});
    cases.push_back({noise.s, false, {3, 2, 40, 1}, {10, 10, 150, 9}, all, PLAIN});
    // An opaque picture (every pixel's alpha made 255): SDL copies it, stretched, without blending.
    Surface solid(61, 37);
    paintNoise(solid.s, 9);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 61; ++x) solid.at(x, y) |= 0xFF000000u;
    cases.push_back({solid.s, true, {0, 0, 61, 37}, {12.4f, 7.8f, 150.2f, 99.9f}, cut, PLAIN});
    cases.push_back({solid.s, true, {0, 0, 61, 37}, {-12.4f, 7.8f, 150.2f, 99.9f}, all, TINTED});
    // (Faded with its colour left, SDL blends an opaque picture's copy without alpha by another rounding: the
    // renderer leaves that one to SDL.)
    cases.push_back({solid.s, true, {0, 0, 61, 37}, {22.5f, 17.1f, 100.7f, 59.2f}, cut, BOTH});
    cases.push_back({solid.s, true, {0, 0, 61, 37}, {40.5f, 27.1f, 61, 37}, cut, TINTED});
    sdltest::withEachRowWidth([&] {
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const Case& c = cases[i];
                SCOPED_TRACE("case " + std::to_string(i) + (format == SDL_PIXELFORMAT_RGB888 ? " XRGB" : " ARGB"));
                Surface ours(240, 200, format), sdls(240, 200, format);
                paintNoise(ours.s, 31);
                paintNoise(sdls.s, 31);
                sdlCopy(sdls, c.picture, c.part, c.to, c.clip, c.tint, c.opaque);
                SDL_Rect to{static_cast<int>(c.to.x), static_cast<int>(c.to.y), static_cast<int>(c.to.w),
                            static_cast<int>(c.to.h)};
                engine::drawStretched(ours.s, c.clip, StretchTexels::of(c.picture), c.part, to, c.tint);
                // SDL clears an XRGB pixel's unused top byte under a mod and fills it copying an opaque picture;
                // neither changes what shows.
                const bool plain = c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255 && c.tint.a == 255;
                const std::uint32_t shown =
                    format == SDL_PIXELFORMAT_RGB888 && (!plain || c.opaque) ? 0x00FFFFFFu : 0xFFFFFFFFu;
                Surface backdrop(240, 200, format);
                paintNoise(backdrop.s, 31);
                int wrong = 0, changed = 0;
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 240; ++x) {
                        if ((ours.at(x, y) & shown) != (sdls.at(x, y) & shown) && ++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << ours.at(x, y) << ", SDL "
                                          << sdls.at(x, y);
                        changed += (ours.at(x, y) & shown) != (backdrop.at(x, y) & shown);
                    }
                EXPECT_EQ(wrong, 0);
                if (c.tint.a > 1) {
                    EXPECT_GT(changed, 100) << "the picture shows";
                }
            }
    });
}

// A card picture for the sprite store: opaque but for its corners.
std::vector<std::uint8_t> cardPng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    paintCard(s);
    return sdltest::pngOf(s);
}

// An opaque picture whose every pixel differs from its neighbours.
std::vector<std::uint8_t> solidPng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    paintNoise(s, 12);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixel(s, x, y) |= 0xFF000000u;
    return sdltest::pngOf(s);
}

// The list drawn with every item moving (none settled): with the renderer told of its pixels (our own stretch), or
// by SDL alone.
std::vector<std::uint32_t> drawnMoving(Uint32 format, const engine::DrawList& list, bool ours) {
    using sdltest::Way;
    return sdltest::drawn(format, list, ours ? Way::Moving : Way::SdlAloneMoving,
                          {{"card", cardPng(50, 70)}, {"solid", solidPng(40, 30)}});
}

TEST(SoftStretchTest, AMovingPictureLooksAsSdlDrawsIt) {
    using engine::Colour;
    using engine::DrawItem;
    auto sprite = [](const char* name, engine::Rect r, Colour c) {
        DrawItem i;
        i.kind = DrawItem::Kind::Sprite;
        i.sprite = name, i.rect = r, i.colour = c;
        return i;
    };
    DrawItem backdrop;
    backdrop.kind = DrawItem::Kind::Rect;
    backdrop.rect = {0, 0, 200, 120};
    backdrop.colour = Colour(0.1f, 0.4f, 0.25f, 1);
    DrawItem clip;
    clip.kind = DrawItem::Kind::PushClip;
    clip.rect = {40.5f, 20.2f, 61.3f, 50};
    DrawItem unclip;
    unclip.kind = DrawItem::Kind::PopClip;
    DrawItem half = sprite("card", {70.2f, 10.6f, 37.9f, 52.1f}, Colour::white());
    half.fill = 0.55f;
    const struct {
        const char* name;
        std::vector<DrawItem> items;
    } cases[] = {
        {"shrinking as it flies", {sprite("card", {20.6f, 30.4f, 37.9f, 52.1f}, Colour::white())}},
        {"growing, tinted and faded", {sprite("card", {13.5f, 22.2f, 67.3f, 90.9f}, Colour(0.9f, 0.5f, 1, 0.6f))}},
        {"cut by a clip", {clip, sprite("card", {30.7f, 10.1f, 44.4f, 61.8f}, Colour(1, 0.8f, 0.6f, 1)), unclip}},
        {"cut by the target's edge", {sprite("card", {-11.5f, 70.2f, 42.6f, 59.7f}, Colour(1, 1, 0.5f, 0.8f))}},
        {"filled in part", {half}},
        {"at its own size, tinted", {sprite("card", {60.3f, 20.7f, 50, 70}, Colour(1, 0.7f, 0.5f, 0.9f))}},
        {"at its own size, cut by a clip", {clip, sprite("card", {30.7f, 10.1f, 50, 70}, Colour::white()), unclip}},
        {"an opaque picture, tinted and faded",
         {sprite("solid", {40.5f, 20.5f, 61.3f, 45.9f}, Colour(1, 0.6f, 0.8f, 0.6f))}},
        {"an opaque picture, tinted, at its own size",
         {sprite("solid", {40.5f, 20.5f, 40, 30}, Colour(1, 0.6f, 0.8f, 1))}},
        {"a painted stand-in", {sprite("seat_badge", {90.3f, 20.8f, 57.7f, 41.3f}, Colour::white())}},
        {"a painted stand-in, tinted and cut",
         {sprite("seat_halo", {150.6f, -9.4f, 77.5f, 77.5f}, Colour(0.5f, 1, 0.8f, 0.7f))}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == SDL_PIXELFORMAT_RGB888 ? ", XRGB" : ", ARGB"));
            engine::DrawList list{{200, 120}, {backdrop}};
            list.items.insert(list.items.end(), c.items.begin(), c.items.end());
            const std::vector<std::uint32_t> ours = drawnMoving(format, list, true);
            const std::vector<std::uint32_t> sdls = drawnMoving(format, list, false);
            const std::vector<std::uint32_t> bare = drawnMoving(format, {{200, 120}, {backdrop}}, false);
            ASSERT_EQ(ours.size(), sdls.size());
            int differing = 0, shown = 0;
            for (std::size_t k = 0; k < ours.size(); ++k) differing += ours[k] != sdls[k], shown += sdls[k] != bare[k];
            EXPECT_EQ(differing, 0);
            EXPECT_GT(shown, 300) << "the picture is drawn";
        }
}

}  // namespace
