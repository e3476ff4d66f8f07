// What the sprite store works out from a picture's pixels, and which decoded pictures it keeps.
#include "engine/backend/sdl/SpriteStore.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/AssetStore.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "support/SdlRig.h"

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
        {"the middle texel", 20, 20, {{10, 10}}, {0, 0, 20, 20}, 0.14142f},                  // (2/20, 2/20)
        {"a corner texel", 20, 20, {{0, 0}, {10, 10}}, {0, 0, 20, 20}, 0.77782f},            // (11/20, 11/20)
        {"the middle of the top edge", 20, 20, {{10, 0}}, {0, 0, 20, 20}, 0.55902f},         // (2/20, 11/20)
        {"the far end of a wide row", 40, 10, {{39, 5}, {3, 5}}, {0, 0, 40, 10}, 0.56181f},  // (21/40, 2/10)
        {"a corner of a part", 30, 30, {{10, 10}, {0, 0}}, {10, 10, 20, 20}, 0.77782f},      // (0, 0) lies outside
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
        px[9 * stride + 11] = c.corner;     // the bottom right corner
        px[0 * stride + 6] = c.edgeMiddle;  // the middle of the top edge
        EXPECT_EQ(SpriteStore::faintEdges(s, {0, 0, 12, 10}), c.faint);
        SDL_FreeSurface(s);
    }
}

// A 32 x 32 picture whose pixels differ from each other and from those of any other seed.
std::vector<std::uint8_t> patternPng(std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                0xFF000000u | (seed * 0x3D0000u) | (static_cast<std::uint32_t>(x) << 8) | static_cast<std::uint32_t>(y);
    return sdltest::pngOf(s);
}

std::vector<std::uint32_t> pixelsOf(const engine::SdlPicture& p) {
    const auto* px = static_cast<const std::uint32_t*>(p.surface->pixels);
    return {px, px + p.surface->h * (p.surface->pitch / 4)};
}

// Pictures a screen no longer shows go, the longest unused first, until those not shown fit the bound; what is
// shown, or still held by someone, stays; a picture that went is decoded again, the same.
TEST(SpriteStoreTest, PicturesNotShownGoLongestUnusedFirstBeyondTheirBound) {
    // "d" exists only at double size. Each is 4096 bytes decoded (no texture without a renderer).
    auto bytes = engine::BundlePacker::pack(
        {{"a.png", patternPng(1)}, {"b.png", patternPng(2)}, {"c.png", patternPng(3)}, {"hd/d@2x.png", patternPng(4)}});
    std::string error;
    auto bundle = engine::ContentBundle::open("art", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle) << error;
    constexpr std::size_t ONE = 32 * 32 * 4;
    const struct {
        const char* name;
        std::set<std::string, std::less<>> shown;
        std::size_t keep;
        std::string held;     // pictures someone else holds on to
        std::string dropped;  // what goes
    } cases[] = {
        {"none shown, none kept", {}, 0, "", "abcd"},
        {"the most recently used fit the bound", {}, 2 * ONE, "", "ab"},
        {"all fit: none goes", {}, 4 * ONE, "", ""},
        {"a byte short: the oldest goes", {}, 4 * ONE - 1, "", "a"},
        {"shown ones stay", {"a", "c"}, 0, "", "bd"},
        {"a double-size picture is shown by its sprite name", {"d"}, 0, "", "abc"},
        {"one held elsewhere stays", {}, 0, "b", "acd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AssetStore assets;
        assets.addBundle(bundle);
        SpriteStore store(assets);
        std::vector<std::weak_ptr<engine::SdlPicture>> found;
        std::vector<std::vector<std::uint32_t>> pixels;
        std::vector<std::shared_ptr<engine::SdlPicture>> holders;
        const std::string names = "abcd";
        for (std::size_t i = 0; i < names.size(); ++i) {
            store.setNow(i + 1);  // "a" is the longest unused
            auto picture = store.find(std::string(1, names[i]));
            ASSERT_TRUE(picture);
            found.push_back(picture);
            pixels.push_back(pixelsOf(*picture));
            if (c.held.find(names[i]) != std::string::npos) holders.push_back(picture);
        }
        ASSERT_EQ(store.bundleBytes(), 4 * ONE);
        store.setNow(10);
        const std::size_t dropped =
            store.dropUnshown([&](std::string_view name) { return c.shown.count(name) > 0; }, c.keep);
        EXPECT_EQ(dropped, c.dropped.size() * ONE);
        EXPECT_EQ(store.bundleBytes(), (4 - c.dropped.size()) * ONE);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool gone = c.dropped.find(names[i]) != std::string::npos;
            auto again = store.find(std::string(1, names[i]));
            ASSERT_TRUE(again) << names[i];
            EXPECT_EQ(again.get() != found[i].lock().get(), gone) << names[i];
            EXPECT_EQ(pixelsOf(*again), pixels[i]) << names[i];
        }
    }
}

// What a name finds follows the pictures as they change: the preferred size, a picture registered under it or
// taken away, bundles that come; and a picture found again counts as used then.
TEST(SpriteStoreTest, WhatANameFindsFollowsThePicturesAsTheyChange) {
    std::string error;
    auto open = [&](const char* name, std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files) {
        auto bytes = engine::BundlePacker::pack(std::move(files));
        auto bundle = engine::ContentBundle::open(name, bytes, engine::ContentBundle::sha256Hex(bytes), &error);
        EXPECT_TRUE(bundle) << error;
        return bundle;
    };
    // "a" at both sizes, "d" only at double size; the second bundle brings "late".
    auto art = open("art", {{"a.png", patternPng(1)}, {"hd/a@2x.png", patternPng(2)}, {"hd/d@2x.png", patternPng(3)}});
    auto more = open("more", {{"late.png", patternPng(4)}});
    engine::AssetStore assets;
    assets.addBundle(art);
    SpriteStore store(assets);
    auto registered = [](std::uint32_t seed) { return SpriteStore::decode(patternPng(seed)); };
    const auto mine = registered(5), other = registered(6);
    // The picture each name should find after each step, by the seed of its pixels (0: none).
    auto seedOf = [&](const std::shared_ptr<engine::SdlPicture>& p) -> std::uint32_t {
        if (!p) return 0;
        if (p == mine) return 5;
        if (p == other) return 6;
        return (static_cast<const std::uint32_t*>(p->surface->pixels)[0] >> 16 & 0xFF) / 0x3D;
    };
    const struct {
        const char* step;
        std::function<void()> change;
        std::uint32_t a, d, late;
    } steps[] = {
        {"single size preferred", [] {}, 1, 3, 0},
        {"double size preferred", [&] { store.setPreferDouble(true); }, 2, 3, 0},
        {"one registered under a bundle's name", [&] { store.add("a", mine); }, 5, 3, 0},
        {"registered again", [&] { store.add("a", other); }, 6, 3, 0},
        {"one registered under a missing name", [&] { store.add("late", mine); }, 6, 3, 5},
        {"both taken away", [&] { store.remove("a"), store.remove("late"); }, 2, 3, 0},
        {"single size again", [&] { store.setPreferDouble(false); }, 1, 3, 0},
        {"a bundle comes", [&] { assets.addBundle(more); }, 1, 3, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        for (int ask = 0; ask < 3; ++ask) {  // asked afresh, again, and again from the last answers
            EXPECT_EQ(seedOf(store.find("a")), s.a);
            EXPECT_EQ(seedOf(store.find("d")), s.d);
            EXPECT_EQ(seedOf(store.find("late")), s.late);
        }
    }
    store.setNow(7);
    auto a = store.find("a");
    store.setNow(9);
    store.find("a");
    EXPECT_EQ(a->lastFound, 9u);
}

}  // namespace

namespace {

// Pictures about to be shown are decoded on the store's own thread and taken in by a later look-up: the look-up
// that shows one finds it decoded already, the very pixels a decode in the frame gives. One decoded, registered,
// missing or on its way already is not decoded again; a store that goes with decodes on their way waits for none
// of them to be taken in.
TEST(SpriteStoreTest, PicturesPreparedAheadAreDecodedAwayFromTheFrameThatShowsThem) {
    auto bytes = engine::BundlePacker::pack(
        {{"a.png", patternPng(1)}, {"b.png", patternPng(2)}, {"hd/d@2x.png", patternPng(3)}});
    std::string error;
    auto bundle = engine::ContentBundle::open("art", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle) << error;
    constexpr std::size_t ONE = 32 * 32 * 4;
    engine::AssetStore assets;
    assets.addBundle(bundle);
    SpriteStore store(assets);
    ASSERT_TRUE(store.find("b"));  // decoded already
    store.add("mine", SpriteStore::decode(patternPng(4)));
    store.prepare({"a", "b", "d", "mine", "missing", "a"});
    EXPECT_EQ(store.preparing(), 2u);  // "a", and "d" at the only size it has
    // Any look-up takes in what is done; a missing name costs no decode.
    for (int ms = 0; ms < 2000 && store.preparing() > 0; ++ms) {
        EXPECT_FALSE(store.find("missing"));
        SDL_Delay(1);
    }
    ASSERT_EQ(store.preparing(), 0u);
    EXPECT_EQ(store.bundleBytes(), 3 * ONE);  // "a" and "d" taken in beside "b", before anything shows them
    auto a = store.find("a"), d = store.find("d");
    ASSERT_TRUE(a && d);
    EXPECT_EQ(pixelsOf(*a), pixelsOf(*SpriteStore::decode(patternPng(1))));
    EXPECT_EQ(pixelsOf(*d), pixelsOf(*SpriteStore::decode(patternPng(3))));
    EXPECT_EQ(store.bundleBytes(), 3 * ONE);
    store.prepare({"a", "d"});
    EXPECT_EQ(store.preparing(), 0u);
    {
        SpriteStore leaving(assets);
        leaving.prepare({"a", "b", "d"});
    }
}

}  // namespace
