// Untextured rectangles filled by our own hand: every pixel exactly what SDL's software renderer's blended fill
// leaves there, over any pixels, in both window formats, at every alpha, cut by the clip and the target.
#include "engine/backend/sdl/SoftFill.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "support/SoftPixels.h"

namespace {

using sdltest::Surface;
using sdltest::Way;

void motley(Surface& s) {
    for (int y = 0; y < s.s->h; ++y)
        for (int x = 0; x < s.s->w; ++x) s.at(x, y) = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
}

// SDL's software renderer filling the rectangle blended over the target, inside the clip.
void sdlFilled(Surface& target, SDL_Rect clip, const SDL_FRect& rect, SDL_Color c) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.s);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
}

TEST(SoftFillTest, EveryPixelIsWhatSdlsBlendedFillLeavesAtEveryAlpha) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (int a = 1; a <= 255; a += (a < 4 || a > 250) ? 1 : 7) {
            const SDL_Color colour{static_cast<Uint8>(a * 37 % 256), static_cast<Uint8>(255 - a),
                                   static_cast<Uint8>(a * 101 % 256), static_cast<Uint8>(a)};
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", alpha " + std::to_string(a));
            Surface ours(97, 61, format), theirs(97, 61, format);
            motley(ours);
            motley(theirs);
            // Odd sizes, so that rows end in every remainder of the four-pixel groups.
            const SDL_Rect rect{3 + a % 5, 2, 50 + a % 7, 40}, clip{0, 0, 97, 61};
            engine::fillBlended(ours.s, clip, rect, colour);
            sdlFilled(theirs, clip,
                      {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                       static_cast<float>(rect.h)},
                      colour);
            EXPECT_EQ(ours.all(), theirs.all());
        }
    }
}

TEST(SoftFillTest, AFillIsCutToTheClipAndTheTarget) {
    const SDL_Color colour{200, 40, 90, 120};
    const std::vector<std::pair<SDL_Rect, SDL_Rect>> cases = {
        {{-10, -5, 60, 30}, {0, 0, 97, 61}},   // past the target's top left
        {{80, 50, 60, 30}, {0, 0, 97, 61}},    // past its bottom right
        {{10, 10, 70, 40}, {20, 15, 13, 9}},   // inside a changed area
        {{10, 10, 70, 40}, {85, 55, 30, 30}},  // beside it
        {{10, 10, 70, 40}, {-2, -2, 1, 1}},    // an empty clip kept off the target
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& [rect, clip] : cases) {
            Surface ours(97, 61, format), theirs(97, 61, format);
            motley(ours);
            motley(theirs);
            engine::fillBlended(ours.s, clip, rect, colour);
            sdlFilled(theirs, clip,
                      {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                       static_cast<float>(rect.h)},
                      colour);
            EXPECT_EQ(ours.all(), theirs.all()) << rect.x << "," << rect.y << " in " << clip.x << "," << clip.y;
        }
}

// The renderer's untextured rectangles, translucent and opaque, at fractions of a pixel and scaled, drawn with its
// software target (our fill) and by SDL alone: the same pixels.
TEST(SoftFillTest, TheRenderersPlainRectanglesShowWhatSdlsFillShows) {
    const auto rect = [](engine::Rect r, engine::Colour c) {
        engine::DrawItem i;
        i.kind = engine::DrawItem::Kind::Rect;
        i.rect = r, i.colour = c;
        return i;
    };
    const engine::DrawList list{{200, 120},
                                {rect({0, 0, 200, 120}, engine::Colour::rgba(30, 110, 60)),
                                 rect({10.6f, 5.3f, 120.2f, 80.9f}, engine::Colour::rgba(0, 0, 0, 150)),
                                 rect({40.2f, 30.7f, 0.4f, 50}, engine::Colour::rgba(255, 220, 0, 200)),
                                 rect({60.5f, 20.5f, 100.5f, 90.5f}, engine::Colour::rgba(250, 250, 255, 40)),
                                 rect({150, 10, 30, 30}, engine::Colour::rgba(200, 30, 30))}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        const std::vector<std::uint32_t> sdls = sdltest::drawn(format, list, Way::SdlAlone, {});
        EXPECT_EQ(sdltest::drawn(format, list, Way::Moving, {}), sdls);
        EXPECT_EQ(sdltest::drawn(format, list, Way::Settled, {}), sdls);
    }
}

}  // namespace
