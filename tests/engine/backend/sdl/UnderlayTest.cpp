// The underlay's own rules: what it keeps, how much, and for how long. That restoring gives the pixels a redraw
// gives is SdlChangedAreaTest's.
#include "engine/backend/sdl/Underlay.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/SoftPixels.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::PixelReach;
using engine::Underlay;
using sdltest::Surface;

// A backdrop under an ambient decoration over the whole 400 x 300 target.
DrawList decorated() {
    DrawItem backdrop;
    backdrop.kind = DrawItem::Kind::Rect;
    backdrop.rect = {0, 0, 400, 300};
    DrawItem rays;
    rays.kind = DrawItem::Kind::Sprite;
    rays.sprite = "rays";
    rays.rect = {0, 0, 400, 300};
    rays.ambient = true;
    return {{400, 300}, {backdrop, rays}};
}

// Drawn twice with nothing kept, then kept: the way a renderer keeps an area at its second showing.
void keepAt(Underlay& underlay, Surface& target, const DrawList& list, SDL_Rect area, std::uint64_t& frame) {
    EXPECT_FALSE(underlay.worthKeeping(area, list, nullptr, PixelReach::ofAll(list, 1), frame++))
        << "the first showing keeps nothing";
    std::optional<engine::Beneath> beneath =
        underlay.worthKeeping(area, list, nullptr, PixelReach::ofAll(list, 1), frame);
    ASSERT_TRUE(beneath);
    EXPECT_EQ(beneath->first, 1u);
    underlay.keep(target.s, area, std::move(*beneath), frame++);
}

TEST(UnderlayTest, ItKeepsWhatTheSecondShowingDrawsWithinItsBoundsAndForgetsWhatGoesUnused) {
    Surface target(400, 300);
    const DrawList list = decorated();
    Underlay underlay;
    std::uint64_t frame = 1;
    // More places than it keeps, each shown twice: the longest unused go.
    for (int i = 0; i < 40; ++i) keepAt(underlay, target, list, {i * 5, i * 3, 60, 40}, frame);
    EXPECT_EQ(underlay.places(), Underlay::MAX_PLACES);
    EXPECT_EQ(underlay.bytes(), Underlay::MAX_PLACES * 60 * 40 * 4);
    EXPECT_TRUE(underlay.restore(target.s, {195, 117, 60, 40}, list, nullptr, PixelReach::ofAll(list, 1), frame))
        << "the last kept stays";
    EXPECT_FALSE(underlay.restore(target.s, {0, 0, 60, 40}, list, nullptr, PixelReach::ofAll(list, 1), frame))
        << "the first kept went";
    // A place wider than the bytes it may hold is never kept.
    Surface wide(2000, 1200);
    const DrawList big{{2000, 1200}, {list.items[0], list.items[1]}};
    underlay.clear();
    keepAt(underlay, wide, big, {0, 0, 2000, 1200}, frame);
    EXPECT_EQ(underlay.places(), 0u);
    // Unused for longer than it keeps them, places go.
    keepAt(underlay, target, list, {10, 10, 50, 50}, frame);
    const std::uint64_t kept = frame - 1;
    underlay.evict(kept + Underlay::UNUSED_FRAMES);
    EXPECT_EQ(underlay.places(), 1u);
    underlay.evict(kept + Underlay::UNUSED_FRAMES + 1);
    EXPECT_EQ(underlay.places(), 0u);
    // Another target (a new size) starts afresh.
    keepAt(underlay, target, list, {10, 10, 50, 50}, frame);
    Surface other(300, 200);
    EXPECT_FALSE(underlay.restore(other.s, {10, 10, 50, 50}, list, nullptr, PixelReach::ofAll(list, 1), frame));
    EXPECT_EQ(underlay.places(), 0u);
}

TEST(UnderlayTest, NothingIsKeptWhereNothingLiesBeneathADecorationOrWhatLiesBeneathMoves) {
    const DrawList list = decorated();
    struct Case {
        const char* name;
        DrawList list;
        std::vector<bool> settled;
    };
    DrawList bare = list;
    bare.items.erase(bare.items.begin());
    DrawList plain = list;
    plain.items[1].ambient = false;
    DrawList clipped = list;
    DrawItem clip;
    clip.kind = DrawItem::Kind::PushClip;
    clip.rect = {0, 0, 200, 200};
    clipped.items.insert(clipped.items.begin(), clip);
    DrawList moving = list;
    moving.items[0].kind = DrawItem::Kind::Sprite;
    moving.items[0].sprite = "card";
    const std::vector<Case> cases = {
        {"no decoration", plain, {}},
        {"nothing beneath the decoration", bare, {}},
        {"a clip open at the decoration", clipped, {}},
        {"a picture beneath still moving", moving, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Underlay underlay;
        const std::vector<bool>* settled = c.settled.empty() ? nullptr : &c.settled;
        EXPECT_FALSE(underlay.worthKeeping({10, 10, 50, 50}, c.list, settled, PixelReach::ofAll(c.list, 1), 1));
        EXPECT_FALSE(underlay.worthKeeping({10, 10, 50, 50}, c.list, settled, PixelReach::ofAll(c.list, 1), 2));
    }
}

}  // namespace
