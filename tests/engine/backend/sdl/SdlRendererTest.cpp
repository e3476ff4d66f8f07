// The renderer straight onto software pixels of either 32-bit format a window can have.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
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

// A cross of pixels reaching the middle of each side, see-through elsewhere and fading at its ends, like a seat's
// rays; no two neighbours alike.
std::vector<std::uint8_t> spokesPattern(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool spoke = std::abs(2 * x + 1 - size) < 8 || std::abs(2 * y + 1 - size) < 8;
            const int edge = std::min(std::min(x, size - 1 - x), std::min(y, size - 1 - y));
            const auto a = static_cast<std::uint32_t>(std::min(255, 60 + edge * 12));
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                spoke ? a << 24 | (((x * 29 + y * 7) & 0xFF) << 16) | (((x * 3 + y * 41) & 0xFF) << 8) | 0x40u : 0;
        }
    return sdltest::pngOf(s);
}

// A renderer drawing frame after frame onto a 320 x 180 picture in memory, whose pixels it turns pictures into.
struct SoftFrames {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::FontSet fonts;
    engine::AssetStore assets;
    engine::SpriteStore sprites{assets};
    std::unique_ptr<engine::SdlRenderer> drawer;

    SoftFrames() {
        sprites.add("felt", engine::SpriteStore::decode(opaquePattern(320, 180)));
        sprites.add("rays", engine::SpriteStore::decode(spokesPattern(40)));
        sprites.add("sparkles", engine::SpriteStore::decode(spokesPattern(31)));
        drawer = std::make_unique<engine::SdlRenderer>(renderer, fonts, sprites);
        drawer->setSoftwareTarget(target, nullptr);
    }
    ~SoftFrames() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SoftFrames(const SoftFrames&) = delete;
    SoftFrames& operator=(const SoftFrames&) = delete;

    void draw(const DrawList& list) {
        drawer->render(list, 320, 180);
        SDL_RenderFlush(renderer);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(target->pixels)[y * (target->pitch / 4) + x];
    }
};

DrawItem sprite(const char* name, engine::Rect r, Colour c = Colour::white()) {
    DrawItem i;
    i.kind = DrawItem::Kind::Sprite;
    i.sprite = name, i.rect = r, i.colour = c;
    return i;
}

// A picture turned about (cx, cy), `size` units square before its turn.
DrawItem turned(const char* name, float cx, float cy, float size, float degrees, Colour c = Colour::white()) {
    const float rad = degrees * 3.14159265f / 180, reach = size * (std::fabs(std::cos(rad)) + std::fabs(std::sin(rad)));
    DrawItem i = sprite(name, {cx - reach / 2, cy - reach / 2, reach, reach}, c);
    i.angle = degrees, i.extent = {size, size};
    i.ambient = true;
    return i;
}

// Seats' decorations alike at several places of a frame are turned once and blended at each: every place shows
// the pixels the picture shows there drawn alone (drawn straight), and however many turns a frame shows, only a
// few copies are kept.
TEST(SdlRendererTest, PicturesTurnedAlikeAtSeveralPlacesShowWhatEachShowsAloneAndFewAreKept) {
    const Colour tint(1, 0.8f, 0.6f, 0.85f);
    // Four seats, the first half a pixel off the others: alone of its kind, it is drawn straight.
    const std::vector<std::pair<float, float>> seats = {{60.5f, 50}, {160, 50}, {260, 130}, {60, 130}};
    auto seatsAt = [&](float rays, float sparkles) {
        DrawList list{{320, 180}, {sprite("felt", {0, 0, 320, 180})}};
        for (auto [x, y] : seats) {
            list.items.push_back(turned("rays", x, y, 50, rays, tint));
            list.items.push_back(turned("sparkles", x, y, 44, sparkles));
        }
        return list;
    };
    SoftFrames shared, alone, felt;
    felt.draw({{320, 180}, {sprite("felt", {0, 0, 320, 180})}});
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const float rays = 5.0f + 3.3f * static_cast<float>(frame),
                    sparkles = -10.0f - 7.1f * static_cast<float>(frame);
        shared.draw(seatsAt(rays, sparkles));
        EXPECT_GE(shared.drawer->sharedTurnCount(), 2u) << "the rays and sparkles of the last three seats";
        for (auto [x, y] : seats) {
            DrawList one{{320, 180},
                         {sprite("felt", {0, 0, 320, 180}), turned("rays", x, y, 50, rays, tint),
                          turned("sparkles", x, y, 44, sparkles)}};
            alone.draw(one);
            EXPECT_EQ(alone.drawer->sharedTurnCount(), 0u) << "one of each is drawn straight";
            int differing = 0, inked = 0;
            for (int py = static_cast<int>(y) - 40; py < y + 40; ++py)
                for (int px = static_cast<int>(x) - 40; px < x + 40; ++px) {
                    differing += shared.at(px, py) != alone.at(px, py);
                    inked += alone.at(px, py) != felt.at(px, py);
                }
            EXPECT_EQ(differing, 0) << "the seat at " << x << ", " << y;
            EXPECT_GT(inked, 500);
        }
    }
    // Many turns shown twice each: no more copies than the cap, of bounded size, and the frame still shows each.
    for (int frame = 0; frame < 8; ++frame) {
        DrawList list{{320, 180}, {sprite("felt", {0, 0, 320, 180})}};
        for (int k = 0; k < 7; ++k)
            for (float x : {40.0f, 200.0f})
                list.items.push_back(turned(k % 2 ? "rays" : "sparkles", x + k * 12, 30.0f + k * 20, 40,
                                            static_cast<float>(frame * 11 + k * 17 + 1)));
        shared.draw(list);
        EXPECT_LE(shared.drawer->sharedTurnCount(), engine::SdlRenderer::SHARED_TURNS);
        EXPECT_LE(shared.drawer->sharedTurnBytes(),
                  engine::SdlRenderer::SHARED_TURNS * (engine::SdlRenderer::SHARED_TURN_PIXELS * 4 + 8192));
    }
    EXPECT_EQ(shared.drawer->sharedTurnCount(), engine::SdlRenderer::SHARED_TURNS);
}

}  // namespace
