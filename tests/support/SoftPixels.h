#pragma once
// Software pixels for the tests of our own drawing into them (SoftBlend, SoftStretch): a surface that frees itself,
// a check of every pixel of a drawn one against what it should hold, and a draw list drawn through the renderer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SoftBlendWide.h"
#include "engine/backend/sdl/SoftTurn.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace sdltest {

inline std::uint32_t& pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch)[x];
}

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    std::uint32_t& at(int x, int y) { return pixel(s, x, y); }
    std::vector<std::uint32_t> all() {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) out.push_back(at(x, y));
        return out;
    }
};

// Fails for each pixel of `drawn` that is not `expected(x, y, under)`, `under` being the pixel of `before` (the
// first few named); returns how many pixels the drawing changed.
inline int expectPixels(Surface& drawn, Surface& before,
                        const std::function<std::uint32_t(int x, int y, std::uint32_t under)>& expected) {
    int changed = 0, wrong = 0;
    for (int y = 0; y < drawn.s->h; ++y)
        for (int x = 0; x < drawn.s->w; ++x) {
            const std::uint32_t under = before.at(x, y), should = expected(x, y, under);
            if (drawn.at(x, y) != should && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << drawn.at(x, y) << " for " << should;
            changed += drawn.at(x, y) != under;
        }
    EXPECT_EQ(wrong, 0);
    return changed;
}

// What a turned or skewed picture must leave on a w x h target of pixels `under`: each pixel inside `box` whose
// sample (by the steps) lies on the picture, blended plainly one by one.
inline std::vector<std::uint32_t> sampledOneByOne(std::vector<std::uint32_t> under, int w, int h,
                                                  const engine::TurnSource& source, const engine::TurnSteps& t,
                                                  SDL_Color tint, SDL_Rect box) {
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, h); ++y)
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, w); ++x) {
            const std::int64_t u = t.u0 + x * t.dux + y * t.duy, v = t.v0 + x * t.dvx + y * t.dvy;
            if (u >= 0 && v >= 0 && (u >> 16) <= source.w && (v >> 16) <= source.h) {
                std::uint32_t& px = under[static_cast<std::size_t>(y) * w + x];
                px = engine::turnedPixel(source, u, v, tint, px);
            }
        }
    return under;
}

// Runs a check with the eight-pixel rows (where this CPU has them) and with the four-pixel rows alone: both must
// leave every pixel as the check expects.
template <class Check>
void withEachRowWidth(Check check) {
    for (bool wideRows : {true, false}) {
        SCOPED_TRACE(wideRows ? "eight-pixel rows" : "four-pixel rows");
        struct Restore {
            ~Restore() { engine::wide::allow(true); }
        } restore;
        engine::wide::allow(wideRows);
        check();
    }
}

// How a list is drawn onto a software target: every item settled (kept copies, blended by us), none (as while the
// items move: SDL's own copies, or ours where they are stretched), or by SDL alone, as where the renderer is not
// told of its pixels, settled or moving.
enum class Way { Settled, Moving, SdlAlone, SdlAloneMoving };

// The list drawn onto a fresh 200 x 120 software target, with the pictures (PNG bytes by sprite name); each pixel's
// colour (an XRGB pixel's top byte means nothing).
inline std::vector<std::uint32_t> drawn(
    Uint32 format, const engine::DrawList& list, Way way,
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& pictures) {
    Surface target(200, 120, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
    engine::FontSet fonts;
    engine::AssetStore assets;
    engine::SpriteStore sprites(assets);
    for (const auto& [name, png] : pictures) sprites.add(name, engine::SpriteStore::decode(png));
    std::vector<std::uint32_t> out;
    {
        engine::SdlRenderer drawer(renderer, fonts, sprites);
        if (way == Way::Settled || way == Way::Moving) drawer.setSoftwareTarget(target.s, nullptr);
        const std::vector<bool> flags(list.items.size(), way == Way::Settled || way == Way::SdlAlone);
        drawer.render(list, 200, 120, {}, &flags);
        SDL_RenderFlush(renderer);
        out = target.all();
        for (std::uint32_t& p : out) p &= 0x00FFFFFFu;
    }
    SDL_DestroyRenderer(renderer);
    return out;
}

}  // namespace sdltest
