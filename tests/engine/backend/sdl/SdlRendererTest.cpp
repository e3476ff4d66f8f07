// The renderer straight onto software pixels of either 32-bit format a window can have.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PaintTarget.h"
#include "engine/SpritePainters.h"
#include "engine/Subscription.h"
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
        sprites.add("card", engine::SpriteStore::decode(opaquePattern(50, 70)));
        sprites.add("badge", engine::SpriteStore::decode(opaquePattern(40, 40)));  // the size of "rays"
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

    // Without `settled`, every item is drawn as a settled one; with `areas`, only those are drawn again.
    void draw(const DrawList& list, const std::vector<bool>* settled = nullptr,
              const std::vector<SDL_Rect>& areas = {}) {
        drawer->render(list, 320, 180, areas, settled);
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
    // Every seat's rays, then every seat's sparkles; or stacked, each seat's sparkles right after its rays, where
    // the seats alike lay them over one another in one copy, blended once at each (within a level or two of a
    // channel where they overlap).
    auto seatsAt = [&](float rays, float sparkles, bool stacked) {
        DrawList list{{320, 180}, {sprite("felt", {0, 0, 320, 180})}};
        for (auto [x, y] : seats) {
            list.items.push_back(turned("rays", x, y, 50, rays, tint));
            if (stacked) list.items.push_back(turned("sparkles", x, y, 44, sparkles));
        }
        if (!stacked)
            for (auto [x, y] : seats) list.items.push_back(turned("sparkles", x, y, 44, sparkles));
        return list;
    };
    SoftFrames shared, composed, alone, felt;
    felt.draw({{320, 180}, {sprite("felt", {0, 0, 320, 180})}});
    int rounded = 0;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const float rays = 5.0f + 3.3f * static_cast<float>(frame),
                    sparkles = -10.0f - 7.1f * static_cast<float>(frame);
        shared.draw(seatsAt(rays, sparkles, false));
        EXPECT_GE(shared.drawer->sharedTurnCount(), 2u) << "the rays and sparkles of the last three seats";
        EXPECT_EQ(shared.drawer->composedTurnCount(), 0u);
        composed.draw(seatsAt(rays, sparkles, true));
        EXPECT_EQ(composed.drawer->composedTurnCount(), 1u) << "the last three seats' rays and sparkles, once";
        for (auto [x, y] : seats) {
            DrawList one{{320, 180},
                         {sprite("felt", {0, 0, 320, 180}), turned("rays", x, y, 50, rays, tint),
                          turned("sparkles", x, y, 44, sparkles)}};
            alone.draw(one);
            EXPECT_EQ(alone.drawer->sharedTurnCount(), 0u) << "one of each is drawn straight";
            EXPECT_EQ(alone.drawer->composedTurnCount(), 0u) << "a seat alone is drawn straight";
            int differing = 0, inked = 0, beyond = 0, near = 0;
            for (int py = static_cast<int>(y) - 40; py < y + 40; ++py)
                for (int px = static_cast<int>(x) - 40; px < x + 40; ++px) {
                    differing += shared.at(px, py) != alone.at(px, py);
                    inked += alone.at(px, py) != felt.at(px, py);
                    const std::uint32_t a = composed.at(px, py), b = alone.at(px, py);
                    int most = 0;
                    for (int shift : {16, 8, 0})
                        most = std::max(most, std::abs(sdltest::channel(a, shift) - sdltest::channel(b, shift)));
                    beyond += most > 2;
                    near += most > 0;
                }
            EXPECT_EQ(differing, 0) << "the seat at " << x << ", " << y;
            EXPECT_GT(inked, 500);
            EXPECT_EQ(beyond, 0) << "the seat at " << x << ", " << y;
            if (x == seats[0].first && y == seats[0].second) {
                EXPECT_EQ(near, 0) << "alone of its kind, the first is drawn straight";
            }
            rounded += near;
        }
    }
    EXPECT_GT(rounded, 0) << "the rounding of the laid-over copy shows now and then";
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

// Paints each "seat_" stand-in in a colour of its own, as the table's painters do.
struct SeatPainter : engine::SpritePainter {
    bool paints(std::string_view s) const override { return s.starts_with("seat_"); }
    bool paint(std::string_view s, engine::PaintTarget& out, const engine::GlyphSource&) const override {
        const float w = static_cast<float>(out.width()), h = static_cast<float>(out.height());
        const engine::Rgba c = engine::Rgba::hex(0x3070A0u + static_cast<std::uint32_t>(s.size()) * 0x251709u, 0.9f);
        out.fillRoundedRect(0, 0, w, h, std::min(w, h) * 0.2f, c, c.shade(-0.2f));
        return true;
    }
};

// A settled picture is drawn from a copy kept for its sprite, size, tint and cut: one that changes any of them
// between frames shows what it shows drawn afresh, never the copy of what it was.
TEST(SdlRendererTest, APictureThatChangesBetweenFramesIsDrawnFromItsNewCopy) {
    const engine::Subscription painter = engine::SpritePainters::add(std::make_shared<SeatPainter>());
    const DrawItem card = sprite("card", {40, 30, 61, 83});
    auto with = [&](auto change) {
        DrawItem i = card;
        change(i);
        return i;
    };
    const struct {
        const char* name;
        DrawItem before, after;
    } cases[] = {
        {"another picture", card, with([](DrawItem& i) { i.sprite = "rays"; })},
        {"another picture of the same size", with([](DrawItem& i) { i.sprite = "rays"; }),
         with([](DrawItem& i) { i.sprite = "badge"; })},
        {"another width", card, with([](DrawItem& i) { i.rect.w = 73; })},
        {"another height", card, with([](DrawItem& i) { i.rect.h = 64; })},
        {"tinted", card, with([](DrawItem& i) { i.colour = Colour(1, 0.7f, 0.5f); })},
        {"another tint", with([](DrawItem& i) { i.colour = Colour(1, 0.7f, 0.5f); }),
         with([](DrawItem& i) { i.colour = Colour(1, 0.7f, 0.6f); })},
        {"faded", card, with([](DrawItem& i) { i.colour.a = 0.6f; })},
        {"cut round", card, with([](DrawItem& i) { i.round = true; })},
        {"round, tinted", with([](DrawItem& i) { i.round = true; }), with([](DrawItem& i) {
             i.round = true;
             i.colour = Colour(0.5f, 1, 1);
         })},
        {"a painted stand-in, wider", sprite("seat_badge", {40, 30, 60, 60}), sprite("seat_badge", {40, 30, 72, 60})},
        {"a painted stand-in, taller", sprite("seat_badge", {40, 30, 60, 60}), sprite("seat_badge", {40, 30, 60, 72})},
        {"another painted stand-in", sprite("seat_badge", {40, 30, 60, 60}), sprite("seat_halo", {40, 30, 60, 60})},
        {"a painted stand-in, tinted", sprite("seat_badge", {40, 30, 60, 60}),
         sprite("seat_badge", {40, 30, 60, 60}, Colour(1, 0.5f, 0.5f))},
        {"a painted stand-in, turned larger", turned("seat_halo", 100, 80, 60, 30),
         turned("seat_halo", 100, 80, 70, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = [](const DrawItem& i) { return DrawList{{320, 180}, {sprite("felt", {0, 0, 320, 180}), i}}; };
        SoftFrames again, fresh;
        again.draw(frame(c.before));
        again.draw(frame(c.after));
        fresh.draw(frame(c.after));
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) differing += again.at(x, y) != fresh.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A round picture that pulses (drawn unsettled, at another size each frame) is drawn from a copy made for the
// frames that show it at that size: a copy no frame has drawn since the last goes, the one on screen stays, in
// frames that draw only their changed areas as in those that draw the whole window.
TEST(SdlRendererTest, ThePassingCopiesOfAPulsingRoundPictureGoOnceNotDrawn) {
    for (bool inAreas : {true, false}) {
        SCOPED_TRACE(inAreas ? "changed areas" : "whole frames");
        const std::vector<SDL_Rect> areas =
            inAreas ? std::vector<SDL_Rect>{{40, 20, 100, 100}, {0, 0, 30, 30}} : std::vector<SDL_Rect>{};
        SoftFrames frames;
        const std::vector<bool> moving{true, false, true};
        const DrawItem label = sprite("rays", {250, 120, 40, 40});
        auto frame = [&](float size) {
            DrawItem avatar = sprite("card", {60, 40, size, size});
            avatar.round = true;
            return DrawList{{320, 180}, {sprite("felt", {0, 0, 320, 180}), avatar, label}};
        };
        frames.draw(frame(50));
        const std::size_t still = frames.drawer->stretchedCount();
        for (int f = 1; f <= 30; ++f) {
            frames.draw(frame(50.0f + static_cast<float>(f)), &moving, areas);
            EXPECT_LE(frames.drawer->stretchedCount(), still + 2) << "frame " << f;
        }
        // Settled again at a size it passed through: the pulse's copies have gone, its settled copy is there.
        const std::vector<bool> settled(3, true);
        for (int f = 0; f < 3; ++f) frames.draw(frame(50), &settled, areas);
        EXPECT_EQ(frames.drawer->stretchedCount(), still);
        SoftFrames fresh;
        fresh.draw(frame(50));
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) differing += frames.at(x, y) != fresh.at(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// An area drawn again holds every item that reaches into it, though not its box: the marks of a line stand above
// and below it.
TEST(SdlRendererTest, AnAreaDrawsTheItemsThatReachIntoItPastTheirBoxes) {
    SoftFrames probe;
    if (!probe.fonts.available()) GTEST_SKIP() << "no font on this machine";
    DrawItem line;
    line.kind = DrawItem::Kind::Text;
    line.text = "ÁÉjgÿ", line.fontSize = 40, line.rect = {80, 70, 160, 24};  // letters taller than their box
    const struct {
        const char* name;
        DrawItem item;
        SDL_Rect area;
    } cases[] = {
        {"the accents above a line", line, {60, 40, 200, 27}},
        {"the tails below a line", line, {60, 97, 200, 30}},
    };
    const DrawList felt{{320, 180}, {sprite("felt", {0, 0, 320, 180})}};
    probe.draw(felt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = felt;
        list.items.push_back(c.item);
        SoftFrames whole, inArea;
        whole.draw(list);
        inArea.draw(felt);
        inArea.draw(list, nullptr, {c.area});
        int differing = 0, inked = 0;
        for (int y = c.area.y; y < c.area.y + c.area.h; ++y)
            for (int x = c.area.x; x < c.area.x + c.area.w; ++x) {
                differing += whole.at(x, y) != inArea.at(x, y);
                inked += whole.at(x, y) != probe.at(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 0) << "the item shows in the area";
    }
}

// A large settled picture whose stretched copy is not made yet (a panel that has just settled) is stretched by us
// in its frame and its copy made after it: that frame shows the very pixels the copy shows, drawn whole or in
// areas that cut it, under a clip that cuts it and reaching past the window too. A copy made of a picture that is
// then replaced under its name is not what the next frame shows.
TEST(SdlRendererTest, ALargePictureSettledBeforeItsCopyIsMadeShowsWhatTheCopyShows) {
    DrawItem open, close;
    open.kind = DrawItem::Kind::PushClip, open.rect = {70, 35, 120, 80};
    close.kind = DrawItem::Kind::PopClip;
    const struct {
        const char* name;
        std::vector<DrawItem> items;
    } cases[] = {
        {"see-through, stretched larger", {sprite("rays", {20.3f, 10.6f, 251.5f, 150.2f})}},
        {"opaque, stretched larger", {sprite("card", {30.5f, 12.2f, 130.4f, 160.7f})}},
        {"reaching past the window", {sprite("rays", {-30.4f, -20.7f, 240.3f, 170.1f})}},
        {"under a clip that cuts it", {open, sprite("rays", {20.3f, 10.6f, 251.5f, 150.2f}), close}},
    };
    const std::vector<SDL_Rect> areas = {{50, 30, 37, 41}, {150, 90, 60, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list{{320, 180}, {sprite("felt", {0, 0, 320, 180})}};
        list.items.insert(list.items.end(), c.items.begin(), c.items.end());
        const std::vector<bool> settled(list.items.size(), true);
        SoftFrames frames;
        frames.draw({{320, 180}, {sprite("felt", {0, 0, 320, 180})}});
        const std::size_t before = frames.drawer->stretchedCount();
        frames.draw(list, &settled);
        std::vector<std::uint32_t> first;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) first.push_back(frames.at(x, y));
        EXPECT_EQ(frames.drawer->laterCopyCount(), 0u) << "made after the frame";
        EXPECT_EQ(frames.drawer->stretchedCount(), before + 1);
        // From the copy: the whole window, then areas cut out of it.
        for (const std::vector<SDL_Rect>& drawn : {std::vector<SDL_Rect>{}, areas}) {
            frames.draw(list, &settled, drawn);
            int differing = 0;
            for (int y = 0; y < 180; ++y)
                for (int x = 0; x < 320; ++x)
                    differing += frames.at(x, y) != first[static_cast<std::size_t>(y) * 320 + x];
            EXPECT_EQ(differing, 0) << (drawn.empty() ? "whole" : "in areas");
        }
        // Another picture under the name: its own pixels, not the copy of the one before.
        frames.sprites.add("rays", engine::SpriteStore::decode(opaquePattern(40, 40)));
        frames.sprites.add("card", engine::SpriteStore::decode(spokesPattern(50)));
        frames.draw(list, &settled);
        SoftFrames fresh;
        fresh.sprites.add("rays", engine::SpriteStore::decode(opaquePattern(40, 40)));
        fresh.sprites.add("card", engine::SpriteStore::decode(spokesPattern(50)));
        fresh.draw(list, &settled);
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) differing += frames.at(x, y) != fresh.at(x, y);
        EXPECT_EQ(differing, 0) << "after the picture changed";
    }
}

}  // namespace
