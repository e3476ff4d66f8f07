// The renderer straight onto software pixels of either 32-bit format a window can have.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SpriteStore.h"
#include "support/SdlRig.h"

namespace {

using engine::Colour;
using engine::DrawItem;
using engine::DrawList;

// A picture whose every pixel differs from its neighbours, opaque.
std::vector<std::uint8_t> opaquePattern(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                0xFF000000u | (((x * 37 + y * 11) & 0xFF) << 16) | (((x * 5 + y * 53) & 0xFF) << 8) | ((x * y) & 0xFF);
    return sdltest::pngOf(s);
}

// The list drawn, settled, onto a fresh 320 x 180 surface of that format; its pixels' colours (alpha dropped).
std::vector<std::uint32_t> drawnOnto(Uint32 format, const DrawList& list) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::FontSet fonts;
    engine::AssetStore assets;
    engine::SpriteStore sprites(assets);
    sprites.add("felt", engine::SpriteStore::decode(opaquePattern(320, 180)));
    sprites.add("card", engine::SpriteStore::decode(opaquePattern(50, 70)));
    std::vector<std::uint32_t> colours;
    {
        engine::SdlRenderer drawer(renderer, fonts, sprites);
        drawer.setSoftwareTarget(target, nullptr);
        const std::vector<bool> settled(list.items.size(), true);
        drawer.render(list, 320, 180, {}, &settled);
        SDL_RenderFlush(renderer);
        for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x)
                colours.push_back(static_cast<const std::uint32_t*>(target->pixels)[y * (target->pitch / 4) + x] &
                                  0x00FFFFFFu);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return colours;
}

// A window's pixels are usually XRGB, where opaque pictures are kept in that format so that copying them is a copy
// of rows: every opaque picture, copied, tinted, faded or stretched, shows the colours it shows on ARGB pixels.
TEST(SdlRendererTest, OpaquePicturesShowTheSameColoursOnEitherFormat) {
    auto sprite = [](const char* name, engine::Rect r, Colour c) {
        DrawItem i;
        i.kind = DrawItem::Kind::Sprite;
        i.sprite = name, i.rect = r, i.colour = c;
        return i;
    };
    const struct {
        const char* name;
        DrawItem item;
    } cases[] = {
        {"copied", sprite("card", {20, 20, 50, 70}, Colour::white())},
        {"tinted", sprite("card", {20, 20, 50, 70}, Colour(0.8f, 0.5f, 1, 1))},
        {"faded", sprite("card", {20, 20, 50, 70}, Colour(1, 1, 1, 0.5f))},
        {"stretched", sprite("card", {20, 20, 73, 101}, Colour::white())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The felt covers the window first, as a table's does.
        const DrawList list{{320, 180}, {sprite("felt", {0, 0, 320, 180}, Colour::white()), c.item}};
        const std::vector<std::uint32_t> argb = drawnOnto(SDL_PIXELFORMAT_ARGB8888, list);
        const std::vector<std::uint32_t> xrgb = drawnOnto(SDL_PIXELFORMAT_RGB888, list);
        ASSERT_EQ(argb.size(), xrgb.size());
        int differing = 0;
        for (std::size_t k = 0; k < argb.size(); ++k) differing += argb[k] != xrgb[k];
        EXPECT_EQ(differing, 0);
        EXPECT_NE(argb[40 * 320 + 40], argb[40 * 320 + 41]) << "the card is drawn";
    }
}

}  // namespace
