// Stand-ins painted ahead of their first showing: once a back held still is painted at a size, the faces its
// painter names are painted at that size in the time frames leave over, so that the frame that turns them over
// paints none; what they show is what painting them then shows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/SpritePainters.h"
#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SpriteStore.h"
#include "support/SoftPixels.h"

namespace {

// "deck_back" and its faces "deck_1" .. "deck_5", each a plain colour of its own; it counts what it paints.
class DeckPainter final : public engine::SpritePainter {
  public:
    mutable int painted = 0;
    bool paints(std::string_view sprite) const override { return sprite.rfind("deck_", 0) == 0; }
    bool paint(std::string_view sprite, engine::PaintTarget& out, const engine::GlyphSource&) const override {
        ++painted;
        const auto shade = static_cast<std::uint32_t>(sprite.back()) * 40;
        for (int y = 0; y < out.height(); ++y) out.blendRun(y, 0, out.width(), engine::Rgba::hex(shade << 16 | 0x2040));
        return true;
    }
    std::vector<std::string> alike(std::string_view sprite) const override {
        if (sprite != "deck_back") return {};
        std::vector<std::string> out;
        for (int k = 1; k <= 5; ++k) out.push_back("deck_" + std::to_string(k));
        return out;
    }
};

engine::DrawItem card(const std::string& sprite, engine::Rect r,
                      engine::Colour c = engine::Colour::rgba(255, 255, 255)) {
    engine::DrawItem i;
    i.kind = engine::DrawItem::Kind::Sprite;
    i.sprite = sprite, i.rect = r, i.colour = c;
    return i;
}

struct Drawn {
    sdltest::Surface target{200, 120};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
    engine::FontSet fonts;
    engine::AssetStore assets;
    engine::SpriteStore sprites{assets};
    std::unique_ptr<engine::SdlRenderer> drawer = std::make_unique<engine::SdlRenderer>(renderer, fonts, sprites);
    Drawn() { drawer->setSoftwareTarget(target.s, nullptr); }
    ~Drawn() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
    }
    // With `moving`, every item is drawn as one still moving (as an item is in the first frame that shows it).
    std::vector<std::uint32_t> frame(const engine::DrawList& list, bool moving = false) {
        const std::vector<bool> settled(list.items.size(), !moving);
        drawer->render(list, 200, 120, {}, &settled);
        SDL_RenderFlush(renderer);
        return target.all();
    }
};

TEST(SdlPaintAheadTest, FacesArePaintedAheadWhereTheirBackShowsAndTheFrameThatShowsThemPaintsNone) {
    auto painter = std::make_shared<DeckPainter>();
    engine::Subscription registered = engine::SpritePainters::add(painter);
    const engine::Rect place{20, 20, 40, 56};
    Drawn drawn;
    drawn.frame({{200, 120}, {card("deck_back", place)}});
    // The back, then its faces as frames leave time (a frame this small leaves plenty).
    for (int k = 0; k < 10 && drawn.drawer->paintAheadCount() > 0; ++k)
        drawn.frame({{200, 120}, {card("deck_back", place)}});
    EXPECT_EQ(drawn.drawer->paintAheadCount(), 0u);
    EXPECT_EQ(painter->painted, 6);
    // Turned over: drawn from what was painted ahead, the very pixels a fresh painting gives.
    const std::vector<std::uint32_t> shown = drawn.frame({{200, 120}, {card("deck_3", place)}});
    EXPECT_EQ(painter->painted, 6);
    Drawn fresh;
    EXPECT_EQ(fresh.frame({{200, 120}, {card("deck_3", place)}}), shown);
}

// Faces a screen asks for at its sizes are painted ahead in the time frames leave over, kept over whole frames and
// long unshown, and shown at those sizes without a painting: in the first frame that shows them, where they are
// new (and so still moving) as well as after; the very pixels a fresh painting shows.
TEST(SdlPaintAheadTest, FacesAskedForAtTheirSizesArePaintedAheadAndKeptUntilTheyShow) {
    auto painter = std::make_shared<DeckPainter>();
    engine::Subscription registered = engine::SpritePainters::add(painter);
    Drawn drawn;
    engine::DrawItem felt;
    felt.kind = engine::DrawItem::Kind::Rect, felt.rect = {0, 0, 200, 120},
    felt.colour = engine::Colour::rgba(20, 90, 40);
    const engine::DrawList table{{200, 120}, {felt}};
    drawn.frame(table);
    // Sprites no painter paints are not asked for.
    drawn.drawer->askPaintAhead({"deck_2", "deck_4", "felt"}, {{40, 56}, {29.4f, 41.2f}});
    EXPECT_EQ(drawn.drawer->paintAheadCount(), 4u);
    for (int k = 0; k < 10 && drawn.drawer->paintAheadCount() > 0; ++k) drawn.frame(table);
    EXPECT_EQ(drawn.drawer->paintAheadCount(), 0u);
    EXPECT_EQ(painter->painted, 4);
    // Asked again: painted already, nothing more.
    drawn.drawer->askPaintAhead({"deck_2"}, {{40, 56}});
    EXPECT_EQ(drawn.drawer->paintAheadCount(), 0u);
    // Long unshown, through frames that draw the whole window and the sweeps of unused copies.
    for (int k = 0; k < 300; ++k) drawn.frame(table);
    EXPECT_EQ(drawn.drawer->standInTextureCount(), 4u);
    // Shown new (moving) at the asked size, then held still, at the rounded one too: no painting.
    const engine::Rect place{20, 20, 40, 56}, small{100, 30, 29.4f, 41.2f};
    drawn.frame({{200, 120}, {felt, card("deck_2", place), card("deck_4", small)}}, true);
    const std::vector<std::uint32_t> shown =
        drawn.frame({{200, 120}, {felt, card("deck_2", place), card("deck_4", small)}});
    EXPECT_EQ(painter->painted, 4);
    EXPECT_EQ(drawn.drawer->paintedWhileDrawing(), 0u);
    Drawn fresh;
    EXPECT_EQ(fresh.frame({{200, 120}, {felt, card("deck_2", place), card("deck_4", small)}}), shown);
    EXPECT_EQ(fresh.drawer->paintedWhileDrawing(), 2u);
}

TEST(SdlPaintAheadTest, NothingIsPaintedAheadForAFaceOrADimmedBack) {
    auto painter = std::make_shared<DeckPainter>();
    engine::Subscription registered = engine::SpritePainters::add(painter);
    const engine::Rect place{20, 20, 40, 56};
    {
        Drawn drawn;  // a face names nothing alike
        drawn.frame({{200, 120}, {card("deck_2", place)}});
        EXPECT_EQ(drawn.drawer->paintAheadCount(), 0u);
    }
    {
        Drawn drawn;  // a dimmed back is not where faces are turned over
        drawn.frame({{200, 120}, {card("deck_back", place, engine::Colour::rgba(128, 128, 128))}});
        drawn.frame({{200, 120}, {card("deck_back", place, engine::Colour::rgba(128, 128, 128))}});
        EXPECT_EQ(drawn.drawer->paintAheadCount(), 0u);
        EXPECT_EQ(drawn.drawer->standInTextureCount(), 1u);
    }
}

}  // namespace
