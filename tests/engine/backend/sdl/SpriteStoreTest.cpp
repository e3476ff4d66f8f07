// What the sprite store works out from a picture's pixels.
#include "engine/backend/sdl/SpriteStore.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::SpriteStore;

// A see-through ARGB8888 picture with the given texels inked (alpha 1, the faintest that shows).
SDL_Surface* pictureWith(int w, int h, const std::vector<std::pair<int, int>>& inked) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x00FFFFFFu);  // white, but wholly see-through: no ink
    for (auto [x, y] : inked) static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0x01000000u;
    return s;
}

// The reach is the farthest corner of any inked texel, a texel further out for smoothing, in shares of each side.
TEST(SpriteStoreTest, InkReachIsTheFarthestInkedTexelWithItsSmoothing) {
    const struct {
        const char* name;
        int w, h;
        std::vector<std::pair<int, int>> inked;
        SDL_Rect part;
        float reach;
    } cases[] = {
        {"nothing inked", 20, 20, {}, {0, 0, 20, 20}, 0.0f},
        {"the middle texel", 20, 20, {{10, 10}}, {0, 0, 20, 20}, 0.14142f},             // (2/20, 2/20)
        {"a corner texel", 20, 20, {{0, 0}, {10, 10}}, {0, 0, 20, 20}, 0.77782f},       // (11/20, 11/20)
        {"the middle of the top edge", 20, 20, {{10, 0}}, {0, 0, 20, 20}, 0.55902f},    // (2/20, 11/20)
        {"the far end of a wide row", 40, 10, {{39, 5}, {3, 5}}, {0, 0, 40, 10}, 0.56181f},  // (21/40, 2/10)
        {"a corner of a part", 30, 30, {{10, 10}, {0, 0}}, {10, 10, 20, 20}, 0.77782f},  // (0, 0) lies outside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = pictureWith(c.w, c.h, c.inked);
        EXPECT_NEAR(SpriteStore::inkReach(s, c.part), c.reach, 1e-4f);
        SDL_FreeSurface(s);
    }
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_LT(SpriteStore::inkReach(other, {0, 0, 8, 8}), 0) << "pixels it does not read";
    SDL_FreeSurface(other);
}

// A soft glow's gradient ends at its edge: a border at most faintly opaque counts as faint, anything more not.
TEST(SpriteStoreTest, FaintEdgesAreAtMostFaintlyOpaqueAllRound) {
    const struct {
        const char* name;
        std::uint32_t corner, edgeMiddle, inside;
        bool faint;
    } cases[] = {
        {"see-through border", 0x00000000u, 0x00FFFFFFu, 0xFF102030u, true},
        {"faint border", 0x08FFFFFFu, 0x05FFFFFFu, 0xFF102030u, true},
        {"a corner showing", 0x09FFFFFFu, 0x00000000u, 0xFF102030u, false},
        {"the middle of an edge showing", 0x00000000u, 0x40FFFFFFu, 0x00000000u, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        const int stride = s->pitch / 4;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) px[y * stride + x] = (x == 0 || y == 0 || x == 11 || y == 9) ? 0 : c.inside;
        px[9 * stride + 11] = c.corner;  // the bottom right corner
        px[0 * stride + 6] = c.edgeMiddle;  // the middle of the top edge
        EXPECT_EQ(SpriteStore::faintEdges(s, {0, 0, 12, 10}), c.faint);
        SDL_FreeSurface(s);
    }
}

}  // namespace
