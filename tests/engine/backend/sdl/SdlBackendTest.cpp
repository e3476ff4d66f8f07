#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpritePainters.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/Http.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "support/LoopbackHttpServer.h"
#include "support/SdlRig.h"

namespace {

using engine::Colour;
using engine::Rect;
using engine::SdlBackend;
using engine::Vec2;

using sdltest::at;
using sdltest::BACKGROUND;
using sdltest::channel;
using sdltest::pngOf;
using sdltest::Rig;

bool inked(std::uint32_t p) {
    return channel(p, 16) + channel(p, 8) + channel(p, 0) > 3 * 60;
}

// The first and last pixel rows (inclusive) with ink inside the pixel columns [x0, x1) and rows [y0, y1); -1
// when none.
std::pair<int, int> inkRows(const SdlBackend::Pixels& px, int x0, int x1, int y0 = 0, int y1 = 1 << 20) {
    int top = -1, bottom = -1;
    for (int y = std::max(0, y0); y < std::min(px.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(px.width, x1); ++x)
            if (inked(px.at(x, y))) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST(SdlBackendTest, LayoutIs1280UnitsAcrossAtEveryWindowSize) {
    struct Case {
        int w, h;
        float layoutHeight;
        float scale;  // pixels per unit
    };
    const std::vector<Case> cases = {{1280, 720, 720, 1}, {640, 480, 960, 0.5f}, {1920, 1080, 720, 1.5f}};
    for (const Case& c : cases) {
        Rig rig(c.w, c.h);
        EXPECT_EQ(rig.sdl->windowPixels(), (Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}));
        EXPECT_FLOAT_EQ(engine::Engine::screenSize().x, 1280);
        EXPECT_FLOAT_EQ(engine::Engine::screenSize().y, c.layoutHeight);
        at("Red", {100, 100, 200, 100}).add<engine::Image>().setColour(Colour::rgba(255, 0, 0));
        auto px = rig.shot();
        ASSERT_EQ(px.width, c.w);
        auto red = [&](float ux, float uy) {
            return px.at(static_cast<int>(ux * c.scale), static_cast<int>(uy * c.scale)) == 0xFFFF0000;
        };
        EXPECT_TRUE(red(101, 101)) << c.w;
        EXPECT_TRUE(red(299, 199)) << c.w;
        EXPECT_FALSE(red(98, 150)) << c.w;
        EXPECT_FALSE(red(302, 150)) << c.w;
        EXPECT_FALSE(red(200, 202)) << c.w;
    }
}

TEST(SdlBackendTest, ResizingChangesTheLayoutHeightAndTheScale) {
    Rig rig(1280, 720);
    rig.sdl->resize(640, 640);
    EXPECT_FLOAT_EQ(engine::Engine::screenSize().y, 1280);
    at("Red", {0, 1180, 1280, 100}).add<engine::Image>().setColour(Colour::rgba(255, 0, 0));
    auto px = rig.shot();
    EXPECT_EQ(px.height, 640);
    EXPECT_EQ(px.at(320, 630), 0xFFFF0000u);
    EXPECT_EQ(px.at(320, 580), BACKGROUND);
}

TEST(SdlBackendTest, MarksAboveAndBelowLettersAreDrawnNotClipped) {
    // Each mark reaches past its bare letter's ink, and past the line box where the font box is full.
    struct Case {
        std::string marked, bare;
        bool above, below;
        bool beyondLineBox;
    };
    const std::vector<Case> cases = {
        {"Ế", "E", true, false, true},  {"Ặ", "A", true, true, true},   {"ặ", "a", true, true, false},
        {"ที่", "ท", true, false, false}, {"ปู่", "ป", false, true, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        const float size = 28;
        const Rect markedBox{100, 300, 200, size * 1.2f}, bareBox{600, 300, 200, size * 1.2f};
        for (auto [name, text, box] : {std::tuple{"Marked", c.marked, markedBox}, {"Bare", c.bare, bareBox}}) {
            auto& t = at(name, box).add<engine::Text>();
            t.setText(text).setSize(size).setAlign(engine::TextAlign::Left);
        }
        auto px = rig.shot();
        auto [mTop, mBottom] = inkRows(px, 100, 300);
        auto [bTop, bBottom] = inkRows(px, 600, 800);
        ASSERT_GE(mTop, 0) << c.marked;
        ASSERT_GE(bTop, 0) << c.bare;
        if (c.above) {
            EXPECT_LT(mTop, bTop - 2) << c.marked;
        }
        if (c.below) {
            EXPECT_GT(mBottom, bBottom + 1) << c.marked;
        } else {
            EXPECT_NEAR(mBottom, bBottom, 1) << c.marked;  // the same baseline
        }
        if (c.beyondLineBox) {
            EXPECT_LT(mTop, static_cast<int>(markedBox.y)) << c.marked;
        }
    }
}

TEST(SdlBackendTest, MixedThaiAndLatinRunsShareOneBaseline) {
    Rig rig;
    auto& mixed = at("Mixed", {100, 300, 600, 34}).add<engine::Text>();
    mixed.setText("Ferro ไทย").setSize(28);
    mixed.setAlign(engine::TextAlign::Left);
    auto& latin = at("Latin", {100, 400, 600, 34}).add<engine::Text>();
    latin.setText("Ferro").setSize(28);
    latin.setAlign(engine::TextAlign::Left);
    auto px = rig.shot();
    // "Ferro" has no descender: its ink ends on the baseline in both lines.
    auto [t1, b1] = inkRows(px, 100, 150, 250, 380);
    auto [t2, b2] = inkRows(px, 100, 150, 380, 500);
    ASSERT_GE(b1, 0);
    ASSERT_GE(b2, 0);
    EXPECT_EQ(b2 - b1, 100);
    EXPECT_EQ(t2 - t1, 100);
    // The first letter's ink starts at the left edge of the text's box.
    int left = -1;
    for (int x = 90; x < 140 && left < 0; ++x)
        for (int y = 300; y < 334; ++y)
            if (inked(px.at(x, y))) {
                left = x;
                break;
            }
    EXPECT_GE(left, 100);
    EXPECT_LE(left, 104);
    // The Thai letters are drawn, right of the Latin word.
    float ferro = rig.sdl->textMeasurer().width("Ferro ", 28);
    auto [tt, tb] = inkRows(px, static_cast<int>(100 + ferro), 700, 250, 380);
    EXPECT_GE(tt, 290);
    EXPECT_LE(tb, 340);
}

TEST(SdlBackendTest, MeasuredWidthsComeFromTheFonts) {
    Rig rig;
    const auto& m = rig.sdl->sdlTextMeasurer();
    EXPECT_GT(m.width("WWW", 28), m.width("iii", 28) * 2);
    EXPECT_NEAR(m.width("Xin chào", 56), 2 * m.width("Xin chào", 28), 4);
    EXPECT_GT(m.width("ที่นี่", 28), 0);
    // Combining Thai marks take no room of their own.
    EXPECT_NEAR(m.width("ที่", 28), m.width("ท", 28), 1);
    // A wrapped Thai paragraph: every line fits and no word is cut.
    auto lines = m.wrapLines("ยินดีต้อนรับสู่เฟอร์โรคลับ ที่นี่มีเกมไพ่มากมาย", 24, false, 200);
    ASSERT_GE(lines.size(), 2u);
    const std::string whole = "ยินดีต้อนรับสู่เฟอร์โรคลับ ที่นี่มีเกมไพ่มากมาย";
    auto breaks = m.lineBreaker().breakPositions(whole);
    std::size_t at = 0;
    for (const auto& l : lines) {
        EXPECT_LE(m.width(l, 24), 200) << l;
        // Each line continues the text where the last one ended, at one of its word positions.
        while (at < whole.size() && whole[at] == ' ') ++at;
        EXPECT_TRUE(at == 0 || std::count(breaks.begin(), breaks.end(), at) == 1) << l;
        ASSERT_EQ(whole.compare(at, l.size(), l), 0) << l;
        at += l.size();
    }
    EXPECT_EQ(at, whole.size());
}

TEST(SdlBackendTest, WrappedThaiLabelsBreakBetweenWords) {
    Rig rig;
    const std::string thai = "ยินดีต้อนรับสู่เฟอร์โรคลับ ที่นี่มีเกมไพ่มากมายให้คุณเล่นกับเพื่อนทุกวัน";
    auto& t = at("Thai", {100, 100, 220, 300}).add<engine::Text>();
    t.setText(thai).setSize(24).setAlign(engine::TextAlign::Left);
    t.setWrap(true);
    rig.engine->frames(1);
    auto runs = rig.engine->lastDrawList().ofKind(engine::DrawItem::Kind::Text);
    ASSERT_GE(runs.size(), 3u);
    auto breaks = rig.sdl->textMeasurer().lineBreaks(thai);
    std::size_t from = 0;
    for (const engine::DrawItem* run : runs) {
        std::size_t start = thai.find(run->text, from);
        ASSERT_NE(start, std::string::npos) << run->text;
        EXPECT_TRUE(start == 0 || std::count(breaks.begin(), breaks.end(), start) == 1) << run->text;
        EXPECT_LE(run->rect.w, 220.5f) << run->text;
        from = start + run->text.size();
    }
}

// Paints sprites whose name starts with "paint_" in one colour: "paint_full" the whole picture with slightly
// rounded corners, any other a square inset by a quarter.
class SquarePainter final : public engine::SpritePainter {
  public:
    bool paints(std::string_view sprite) const override { return sprite.rfind("paint_", 0) == 0; }
    bool paint(std::string_view sprite, engine::PaintTarget& out, const engine::GlyphSource&) const override {
        float w = static_cast<float>(out.width()), h = static_cast<float>(out.height());
        if (sprite == "paint_full")
            out.fillRoundedRect(0, 0, w, h, 6, engine::Rgba::hex(0xF0F0E8));
        else
            out.fillRoundedRect(w / 4, h / 4, w / 2, h / 2, 0, engine::Rgba::hex(0x20C0F0));
        return true;
    }
};

// Whether any pixel inside the rectangle is far from the panel colour at its centre (a label's letters).
bool lettered(const SdlBackend::Pixels& px, Rect r) {
    std::uint32_t body = px.at(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h - 4));
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.h) - 2; ++y)
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.w) - 2; ++x)
            if (!sdltest::near(px.at(x, y), channel(body, 16), channel(body, 8), channel(body, 0), 60)) return true;
    return false;
}

TEST(SdlBackendTest, BundleSpritesPaintersAndQuietStandIns) {
    Rig rig;
    auto bytes = engine::BundlePacker::pack({{"sprites/chip_blue.png", pngOf(8, 8, 0xFF2040E0)}});
    std::string error;
    auto bundle = engine::ContentBundle::open("sprites", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle) << error;
    rig.sdl->addBundle(bundle);
    ASSERT_TRUE(rig.sdl->addSprite("avatar", pngOf(4, 4, 0xFF00C000)));
    EXPECT_TRUE(rig.sdl->hasSprite("chip_blue"));
    EXPECT_TRUE(rig.sdl->hasSprite("avatar"));
    EXPECT_FALSE(rig.sdl->hasSprite("paint_square"));

    at("Chip", {20, 20, 100, 100}).add<engine::Image>().setSprite("chip_blue");
    at("Avatar", {140, 20, 100, 100}).add<engine::Image>().setSprite("avatar");
    at("Painted", {300, 20, 100, 100}).add<engine::Image>().setSprite("paint_square");
    at("Panel", {800, 100, 300, 120}).add<engine::Image>().setSprite("panel_missing");
    auto unpainted = rig.shot();
    EXPECT_EQ(unpainted.at(70, 70), 0xFF2040E0u);  // scaled up from 8 x 8, one colour throughout
    EXPECT_EQ(unpainted.at(190, 70), 0xFF00C000u);
    // No painter yet: the quiet stand-in, a dim panel inside rounded corners with no name on it.
    std::uint32_t inside = unpainted.at(950, 200);
    EXPECT_NE(inside, BACKGROUND);
    EXPECT_LT(channel(inside, 16) + channel(inside, 8) + channel(inside, 0), 3 * 90);
    EXPECT_EQ(unpainted.at(800, 100), BACKGROUND);
    EXPECT_FALSE(lettered(unpainted, {800, 100, 300, 120}));

    {
        engine::Subscription painter = engine::SpritePainters::add(std::make_shared<SquarePainter>());
        EXPECT_TRUE(engine::SpritePainters::paints("paint_square"));
        auto painted = rig.shot();
        EXPECT_EQ(painted.at(350, 70), 0xFF20C0F0u);  // the painter's square, drawn at the shown size
        EXPECT_EQ(painted.at(310, 30), BACKGROUND);   // outside it, nothing
        EXPECT_EQ(painted.at(950, 200), inside);      // names it does not paint stay quiet stand-ins
    }
    // Its subscription gone, the painter is no longer asked and what it painted is forgotten.
    EXPECT_FALSE(engine::SpritePainters::paints("paint_square"));
    EXPECT_NE(rig.shot().at(350, 70), 0xFF20C0F0u);

    // The developer setting puts the sprite's name on its stand-in.
    engine::SpritePainters::setShowNames(true);
    auto named = rig.shot();
    engine::SpritePainters::setShowNames(false);
    EXPECT_TRUE(lettered(named, {800, 100, 300, 120}));
}

TEST(SdlBackendTest, DoubleSizePicturesAreTakenWhenAUnitIsMoreThanAPixel) {
    // "dot" has both sizes; "wide" has only the double one, "narrow" only the single one.
    auto bytes = engine::BundlePacker::pack({{"dot.png", pngOf(8, 8, 0xFFE00000)},
                                             {"narrow.png", pngOf(8, 8, 0xFF0000E0)},
                                             {"hd/dot@2x.png", pngOf(16, 16, 0xFF00E000)},
                                             {"hd/wide@2x.png", pngOf(16, 16, 0xFFE0E000)}});
    struct Case {
        int width;
        std::uint32_t dot, wide, narrow;
    };
    const std::vector<Case> cases = {{1280, 0xFFE00000, 0xFFE0E000, 0xFF0000E0},
                                     {640, 0xFFE00000, 0xFFE0E000, 0xFF0000E0},
                                     {1920, 0xFF00E000, 0xFFE0E000, 0xFF0000E0}};
    for (const Case& c : cases) {
        Rig rig(c.width, c.width * 9 / 16);
        std::string error;
        rig.sdl->addBundle(engine::ContentBundle::open("art", bytes, engine::ContentBundle::sha256Hex(bytes), &error));
        at("Dot", {0, 0, 100, 100}).add<engine::Image>().setSprite("dot");
        at("Wide", {200, 0, 100, 100}).add<engine::Image>().setSprite("wide");
        at("Narrow", {400, 0, 100, 100}).add<engine::Image>().setSprite("narrow");
        auto px = rig.shot();
        float k = c.width / 1280.0f;
        auto sample = [&](float x) { return px.at(static_cast<int>(x * k), static_cast<int>(50 * k)); };
        EXPECT_EQ(sample(50), c.dot) << c.width;
        EXPECT_EQ(sample(250), c.wide) << c.width;
        EXPECT_EQ(sample(450), c.narrow) << c.width;
    }
}

// The engine presents only a changed draw list; pictures that arrive for sprite names already on screen (a
// bundle through engine::Backend, a web image through the engine's Http) and a bigger window draw it again.
TEST(SdlBackendTest, ArrivingPicturesAndResizesRedrawAnUnchangedDrawList) {
    constexpr std::uint32_t BLUE = 0xFF2040E0, GREEN = 0xFF00C000;
    const auto avatar = pngOf(4, 4, GREEN);
    test_support::LoopbackHttpServer server([&](httplib::Server& s) {
        s.Get("/avatar.png", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(avatar.begin(), avatar.end()), "image/png");
        });
    });
    const std::string url = server.url("/avatar.png");
    auto bytes = engine::BundlePacker::pack({{"sprites/chip_blue.png", pngOf(8, 8, BLUE)}});
    std::string error;
    auto bundle = engine::ContentBundle::open("sprites", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle) << error;

    Rig rig;
    at("Chip", {20, 20, 100, 100}).add<engine::Image>().setSprite("chip_blue");
    at("Avatar", {140, 20, 100, 100}).add<engine::Image>().setSprite(url);
    auto px = rig.shot();
    EXPECT_NE(px.at(70, 70), BLUE);  // stand-ins
    EXPECT_NE(px.at(190, 70), GREEN);
    rig.engine->frames(1);
    EXPECT_FALSE(rig.engine->frameChanged());

    engine::Backend& backend = rig.engine->backend();
    backend.addBundle(bundle);
    px = rig.shot();
    EXPECT_TRUE(rig.engine->frameChanged());
    EXPECT_EQ(px.at(70, 70), BLUE);

    auto request = rig.engine->http().get(url);
    for (int i = 0; i < 5000 && !request->isDone(); ++i) {
        rig.engine->frames(1);  // the engine's frame hook advances its requests
        if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->succeeded()) << request->error();
    ASSERT_TRUE(request->sprite());  // decoded into the backend's sprites under the address
    px = rig.shot();
    EXPECT_TRUE(rig.engine->frameChanged());
    EXPECT_EQ(px.at(190, 70), GREEN);

    backend.removeBundle("sprites");
    px = rig.shot();
    EXPECT_NE(px.at(70, 70), BLUE);

    // The same layout (1280 units across) at twice the pixels.
    rig.sdl->resize(2560, 1440);
    px = rig.shot();
    EXPECT_TRUE(rig.engine->frameChanged());
    ASSERT_EQ(px.width, 2560);
    EXPECT_EQ(px.at(380, 140), GREEN);
}

TEST(SdlBackendTest, TintAlphaClipsAndFillsApply) {
    Rig rig;
    at("Half", {0, 0, 100, 100}).add<engine::Image>().setColour(Colour::rgba(255, 255, 255, 128));
    auto& bar = at("Bar", {200, 0, 200, 100}).add<engine::Image>();
    bar.setSprite("bar_fill").setFillAmount(0.5f);
    // A clip rectangle from a scroll view keeps the child inside its viewport.
    auto& clipped = at("Viewport", {500, 0, 100, 100});
    struct Clip : engine::Component {
        void draw(engine::DrawContext& ctx) const override { ctx.pushClip(); }
        void drawAfterChildren(engine::DrawContext& ctx) const override { ctx.popClip(); }
    };
    clipped.add<Clip>();
    auto& wide = clipped.addChild("Wide");
    wide.transform().setSize({400, 50});
    wide.add<engine::Image>().setColour(Colour::rgba(0, 255, 0));
    auto px = rig.shot();

    EXPECT_NEAR(channel(px.at(50, 50), 16), 128, 2);
    EXPECT_NE(px.at(250, 50), BACKGROUND);   // the left half of the bar shows
    EXPECT_EQ(px.at(350, 50), BACKGROUND);   // the right half does not
    EXPECT_EQ(px.at(550, 50), 0xFF00FF00u);  // inside the viewport
    EXPECT_EQ(px.at(650, 50), BACKGROUND);   // cut off
    EXPECT_EQ(px.at(450, 50), BACKGROUND);
}

TEST(SdlBackendTest, TurnedAndRadiallyFilledSpritesKeepTheirShape) {
    // The first frame draws a turned picture as triangles; once the turn holds it is drawn from a kept, turned
    // copy. Both must look the same.
    Rig rig;
    engine::Subscription painter = engine::SpritePainters::add(std::make_shared<SquarePainter>());
    auto& card = at("Card", {200, 200, 120, 168});
    card.transform().setLocalEulerAngles({0, 0, 30});
    card.add<engine::Image>().setSprite("paint_full");
    auto& timer = at("Timer", {700, 200, 200, 200}).add<engine::Image>();
    timer.setSprite("timer_ring").setFillMethod(engine::FillMethod::Radial).setFillAmount(0.25f);
    for (int frame = 0; frame < 3; ++frame) {
        auto px = rig.shot();
        Rect box = rig.engine->lastDrawList().findSprite("paint_full")->rect;
        int cx = static_cast<int>(box.x + box.w / 2), cy = static_cast<int>(box.y + box.h / 2);
        EXPECT_NE(px.at(cx, cy), BACKGROUND) << frame;
        // Turned 30 degrees, the card leaves the corners of its bounding box empty.
        EXPECT_EQ(px.at(static_cast<int>(box.x) + 3, static_cast<int>(box.y) + 3), BACKGROUND) << frame;
        EXPECT_EQ(px.at(static_cast<int>(box.x + box.w) - 3, static_cast<int>(box.y + box.h) - 3), BACKGROUND) << frame;
        // ... while its top-right corner, turned up, is the highest point, just right of the middle.
        EXPECT_NE(px.at(cx + 10, static_cast<int>(box.y) + 12), BACKGROUND) << frame;
        // A quarter of a radial fill: the top-right quarter only (clockwise from the top).
        EXPECT_NE(px.at(850, 250), BACKGROUND) << frame;
        EXPECT_EQ(px.at(750, 250), BACKGROUND) << frame;
        EXPECT_EQ(px.at(750, 350), BACKGROUND) << frame;
        EXPECT_EQ(px.at(850, 350), BACKGROUND) << frame;
    }
}

// A round picture (a user's square picture in a round frame) shows its middle and the middle of each side, never
// its corners: painted, plain, and turned.
TEST(SdlBackendTest, RoundPicturesShowOnlyTheEllipseInsideTheirRectangle) {
    Rig rig;
    engine::Subscription painter = engine::SpritePainters::add(std::make_shared<SquarePainter>());
    struct Case {
        const char* sprite;  // "": a plain rectangle of its colour
        Rect at;
        float degrees;
    };
    const std::vector<Case> cases = {
        {"paint_full", {100, 100, 120, 120}, 0},
        {"", {400, 100, 160, 100}, 0},
        {"paint_full", {700, 100, 120, 120}, 30},
    };
    std::vector<std::uint64_t> nodes;
    for (const Case& c : cases) {
        auto& node = at(std::string("Round") + c.sprite, c.at);
        node.transform().setLocalEulerAngles({0, 0, c.degrees});
        node.add<engine::Image>().setSprite(c.sprite).setRound(true).setColour(Colour::rgba(255, 40, 40));
        nodes.push_back(node.id());
    }
    for (int frame = 0; frame < 3; ++frame) {  // the first frames of a turned picture take another path
        auto px = rig.shot();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const auto drawn = rig.engine->lastDrawList().ofNode(nodes[i]);
            ASSERT_EQ(drawn.size(), 1u);
            // The ellipse keeps its own size whatever the turn; it turns about its middle.
            const Vec2 mid = drawn[0]->rect.centre();
            const float rx = c.at.w / 2, ry = c.at.h / 2;
            const std::string name =
                std::string(c.sprite) + " at " + std::to_string(c.at.x) + " frame " + std::to_string(frame);
            auto p = [&](float u, float v) {
                return px.at(static_cast<int>(mid.x + rx * u), static_cast<int>(mid.y + ry * v));
            };
            EXPECT_NE(p(0, 0), BACKGROUND) << name;
            for (auto [u, v] : {std::pair{0.0f, -0.85f}, {0.0f, 0.85f}, {-0.85f, 0.0f}, {0.85f, 0.0f}})
                EXPECT_NE(p(u, v), BACKGROUND) << name << " side " << u << "," << v;
            for (auto [u, v] : {std::pair{-0.85f, -0.85f}, {0.85f, -0.85f}, {-0.85f, 0.85f}, {0.85f, 0.85f}})
                EXPECT_EQ(p(u, v), BACKGROUND) << name << " corner " << u << "," << v;
        }
    }
}

// A still round picture (a seat's avatar) is drawn from a kept copy cut to its ellipse once it settles: the same
// ellipse in the same place as the fan of its first frame, its edge smoothed.
TEST(SdlBackendTest, ASettledRoundPictureKeepsItsEllipse) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        Rig rig(w, h);
        ASSERT_TRUE(rig.sdl->addSprite("face", pngOf(64, 64, 0xFFF0F0E8)));
        at("Avatar", {301.3f, 200.6f, 97, 97}).add<engine::Image>().setSprite("face").setRound(true);
        // A mark elsewhere changes each frame, so that each is presented.
        auto& blink = at("Blink", {1000, 600, 10, 10});
        blink.add<engine::Image>();
        const auto first = rig.shot();
        for (int i = 0; i < 2; ++i) {
            blink.setAlpha(i % 2 ? 1.0f : 0.5f);
            rig.engine->frames(1);
        }
        const auto settled = rig.sdl->readPixels();
        int inkedSettled = 0, apart = 0, soft = 0;
        double middle[2][2] = {}, weight[2] = {};
        for (int y = 0; y < first.height; ++y)
            for (int x = 0; x < first.width; ++x) {
                const std::uint32_t p[2] = {first.at(x, y), settled.at(x, y)};
                for (int k = 0; k < 2; ++k) {
                    weight[k] += channel(p[k], 16);
                    middle[k][0] += channel(p[k], 16) * x, middle[k][1] += channel(p[k], 16) * y;
                }
                const bool a = channel(p[0], 16) > 0x78, b = channel(p[1], 16) > 0x78;
                inkedSettled += b, apart += a != b;
                soft += p[1] != BACKGROUND && channel(p[1], 16) < 0xE0;
            }
        const double r = 48.5 * w / 1280.0;
        EXPECT_NEAR(inkedSettled, 3.14159 * r * r, 2 * 3.14159 * r) << w;
        EXPECT_LT(apart, 2 * 3.14159 * r) << w;  // the two edges within a pixel of each other
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(middle[1][axis] / weight[1], middle[0][axis] / weight[0], 0.6) << w << " axis " << axis;
        EXPECT_GT(soft, 3.14159 * r) << w;  // most of the rim blends into the table
    }
}

// A picture that covers the whole window opaquely (a table's felt) is drawn without a clear under it, and shows
// exactly; one that falls a unit short, or that has a see-through pixel, still has the backdrop cleared under it.
TEST(SdlBackendTest, AnOpaquePictureOverTheWholeWindowShowsExactlyAndAnythingLessShowsTheBackdrop) {
    Rig rig(640, 360);
    ASSERT_TRUE(rig.sdl->addSprite("felt", pngOf(64, 36, 0xFF336699)));
    ASSERT_TRUE(rig.sdl->addSprite("veil", pngOf(64, 36, 0x80336699)));
    const float w = 1280, h = 720;  // the layout's units at this window's shape
    constexpr std::uint32_t FELT = 0xFF336699u;
    // What the window's right edge shows: the backdrop, the felt, or the veil blended over the backdrop (over a
    // frame left uncleared it would be the last frame's felt colour again).
    enum class Edge { Backdrop, Felt, NotFelt };
    struct Case {
        const char* sprite;
        float width;
        Edge edge;
    };
    const Case cases[] = {
        {"felt", w, Edge::Felt}, {"felt", w - 4, Edge::Backdrop}, {"felt", w, Edge::Felt}, {"veil", w, Edge::NotFelt}};
    auto& node = at("Floor", {0, 0, w, h});
    auto& image = node.add<engine::Image>();
    for (const Case& c : cases) {
        image.setSprite(c.sprite);
        node.transform().setSize({c.width, h});
        auto px = rig.shot();
        const std::string name = std::string(c.sprite) + " " + std::to_string(c.width);
        const std::uint32_t edge = px.at(px.width - 1, px.height / 2);
        switch (c.edge) {
            case Edge::Backdrop:
                EXPECT_EQ(edge, BACKGROUND) << name;
                break;
            case Edge::Felt:
                EXPECT_EQ(edge, FELT) << name;
                EXPECT_EQ(px.at(0, 0), FELT) << name;
                EXPECT_EQ(px.at(px.width / 2, px.height - 1), FELT) << name;
                break;
            case Edge::NotFelt:
                EXPECT_NE(edge, FELT) << name;
                EXPECT_NE(edge, BACKGROUND) << name;
                break;
        }
    }
}

// A turn timer's ring at the sizes seats show it: the fan's corner points must not cost it its triangles.
TEST(SdlBackendTest, RadialFillsShowAtEverySize) {
    struct Case {
        float size, fill;
    };
    const std::vector<Case> cases = {{120, 0.25f}, {120, 0.62f}, {100, 0.25f}, {64, 0.9f}, {200, 0.5f}};
    for (const Case& c : cases) {
        Rig rig;
        auto& timer = at("Timer", {700, 200, c.size, c.size}).add<engine::Image>();
        timer.setSprite("timer_ring").setFillMethod(engine::FillMethod::Radial).setFillAmount(c.fill);
        auto px = rig.shot();
        auto sample = [&](float u, float v) {
            return px.at(static_cast<int>(700 + c.size * u), static_cast<int>(200 + c.size * v));
        };
        EXPECT_NE(sample(0.75f, 0.25f), BACKGROUND) << c.size << " " << c.fill;  // the first quarter, from the top
        EXPECT_EQ(sample(0.25f, 0.25f) != BACKGROUND, c.fill > 0.875f) << c.size << " " << c.fill;  // the last
    }
}

// A card laid down turned: the renderer turns it smoothly from its first frame (its edges fade into the table
// rather than stepping), and it stays as it is while nothing changes.
TEST(SdlBackendTest, ATurnedPictureIsSmoothFromItsFirstFrame) {
    Rig rig;
    engine::Subscription painter = engine::SpritePainters::add(std::make_shared<SquarePainter>());
    auto& card = at("Card", {200, 200, 120, 168});
    card.transform().setLocalEulerAngles({0, 0, 17});
    card.add<engine::Image>().setSprite("paint_full");
    // Pixels on the card's edges that are neither the table nor the card: the blend of a smooth edge.
    auto blended = [](const SdlBackend::Pixels& px) {
        int n = 0;
        for (int y = 150; y < 420; ++y)
            for (int x = 150; x < 380; ++x) {
                std::uint32_t p = px.at(x, y);
                if (p != BACKGROUND && channel(p, 16) < 0xE0) ++n;
            }
        return n;
    };
    const auto first = rig.shot();
    // The card's edges run about 580 pixels; a stepped edge blends a few dozen of them.
    EXPECT_GT(blended(first), 400);
    rig.engine->frames(2);
    EXPECT_EQ(rig.sdl->readPixels().argb, first.argb);
}

// Turned pictures keep a premultiplied copy each for the software turn; many large ones stay within the cap, the
// ones shown now kept.
TEST(SdlBackendTest, PicturesKeptForTurningStayWithinTheirCap) {
    Rig rig;
    constexpr int PICTURES = 8, SIDE = 1024;  // 4 MB a copy: more than the cap holds
    std::vector<engine::Node*> turned;
    for (int i = 0; i < PICTURES; ++i) {
        const std::string name = "big" + std::to_string(i);
        ASSERT_TRUE(rig.sdl->addSprite(name, pngOf(SIDE, SIDE, 0xFF000000u | (0x1F1F1Fu * (i + 1)))));
        auto& n = at(name, {100.0f + i * 120, 100, 60, 60});
        n.transform().setLocalEulerAngles({0, 0, 10.0f + i});
        n.add<engine::Image>().setSprite(name);
        n.setActive(false);
        turned.push_back(&n);
    }
    const std::size_t copy = static_cast<std::size_t>(SIDE + 2) * (SIDE + 2) * 4;
    for (int i = 0; i < PICTURES; ++i) {
        turned[static_cast<std::size_t>(i)]->setActive(true);
        const auto px = rig.shot();
        EXPECT_LE(rig.sdl->turnSourceBytes(), engine::SdlRenderer::TURN_SOURCE_BYTES) << i;
        EXPECT_GE(rig.sdl->turnSourceBytes(), std::min<std::size_t>(i + 1, 5) * copy) << i;
        // Every picture shown is drawn, kept or made again.
        for (int j = 0; j <= i; ++j) {
            const Vec2 c = rig.engine->lastDrawList().findSprite("big" + std::to_string(j))->rect.centre();
            EXPECT_EQ(px.at(static_cast<int>(c.x), static_cast<int>(c.y)), 0xFF000000u | (0x1F1F1Fu * (j + 1)))
                << i << " " << j;
        }
    }
}

// A picture whose copy for turning would pass the cap alone is not kept, and is still drawn (by SDL's own turn).
TEST(SdlBackendTest, APictureTooLargeToKeepForTurningIsStillDrawnTurned) {
    Rig rig;
    constexpr int SIDE = 2600;  // its premultiplied copy: some 27 MB
    ASSERT_GT(static_cast<std::size_t>(SIDE) * SIDE * 4, engine::SdlRenderer::TURN_SOURCE_BYTES);
    ASSERT_TRUE(rig.sdl->addSprite("huge", pngOf(SIDE, SIDE, 0xFF2060A0u)));
    auto& n = at("Huge", {300, 200, 120, 120});
    n.transform().setLocalEulerAngles({0, 0, 20});
    n.add<engine::Image>().setSprite("huge");
    const auto px = rig.shot();
    EXPECT_EQ(rig.sdl->turnSourceBytes(), 0u);
    const Vec2 c = rig.engine->lastDrawList().findSprite("huge")->rect.centre();
    EXPECT_EQ(px.at(static_cast<int>(c.x), static_cast<int>(c.y)), 0xFF2060A0u);
}

// A picture whose every pixel differs from its neighbours; see-through in part unless `opaque`.
std::vector<std::uint8_t> patternPng(int w, int h, std::uint32_t seed, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = opaque ? 0xFF : static_cast<std::uint32_t>((x + y) % 256);
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                (a << 24) | (((x * 37 + y * 11 + seed * 71) & 0xFF) << 16) | (((x * 5 + y * 53) & 0xFF) << 8) |
                ((x * y + seed) & 0xFF);
        }
    return pngOf(s);
}

// Each screen is a backdrop over the whole window, a see-through badge and a title. Going from screen to screen,
// the pictures of screens left behind are kept only up to their bound and their kept text lines go once a while
// of drawing has passed (a blinking dot draws frames), and a screen shown again shows what it showed before,
// though its pictures were decoded and its lines laid out again.
TEST(SdlBackendTest, PicturesOfScreensLeftBehindStayWithinTheirBoundAndShowTheSameAgain) {
    Rig rig;
    auto& blink = at("Blink", {1250, 690, 10, 10}).add<engine::Image>();
    constexpr int SCREENS = 4;
    engine::BundlePacker::Files files;
    for (int i = 0; i < SCREENS; ++i) {
        files.push_back({"back" + std::to_string(i) + ".png", patternPng(1280, 720, i, true)});
        files.push_back({"badge" + std::to_string(i) + ".png", patternPng(150, 110, i, false)});
    }
    auto bytes = engine::BundlePacker::pack(files);
    std::string error;
    rig.sdl->addBundle(engine::ContentBundle::open("art", bytes, engine::ContentBundle::sha256Hex(bytes), &error));
    std::vector<engine::Node*> screens;
    for (int i = 0; i < SCREENS; ++i) {
        engine::Node& screen = at("Screen" + std::to_string(i), {0, 0, 1280, 720});
        engine::Node& back = screen.addChild("Back");
        back.transform().setAnchors({0, 0}, {1, 1});
        back.add<engine::Image>().setSprite("back" + std::to_string(i));
        engine::Node& badge = at("Badge", {300.0f + 100 * i, 200, 150, 110});
        badge.setParent(&screen);
        badge.add<engine::Image>().setSprite("badge" + std::to_string(i));
        engine::Node& title = at("Title", {300, 400, 600, 60});
        title.setParent(&screen);
        title.add<engine::Text>().setText("Màn hình " + std::to_string(i)).setSize(36);
        screen.setActive(false);
        screens.push_back(&screen);
    }
    std::vector<std::vector<std::uint32_t>> first(SCREENS);
    std::size_t oneScreen = 0;
    const int order[] = {0, 1, 2, 3, 0, 2, 1, 0};
    for (std::size_t step = 0; step < std::size(order); ++step) {
        const int shown = order[step];
        for (int i = 0; i < SCREENS; ++i) screens[static_cast<std::size_t>(i)]->setActive(i == shown);
        rig.engine->frames(3);  // shown, then settled
        if (step == 0) oneScreen = rig.sdl->pictureBytes();
        EXPECT_LE(rig.sdl->pictureBytes(), oneScreen + engine::SdlRenderer::UNSHOWN_PICTURE_BYTES) << step;
        for (int frame = 0; frame < 200; ++frame) {
            blink.setColour(frame % 2 ? Colour::white() : Colour(1, 0, 0, 1));
            rig.engine->frames(1);
        }
        EXPECT_EQ(rig.sdl->textTextureCount(), 1u) << step;
        const auto px = rig.sdl->readPixels();
        auto& seen = first[static_cast<std::size_t>(shown)];
        if (seen.empty()) {
            seen = px.argb;
        } else {
            EXPECT_TRUE(seen == px.argb) << "screen " << shown << " at step " << step;
        }
    }
    // Going on at once, with no while of drawing between: a whole-window frame first lets go of the lines that the
    // one before it did not draw, so that no more than two screens' lines are ever kept.
    for (int shown : {1, 2, 0, 1}) {
        for (int i = 0; i < SCREENS; ++i) screens[static_cast<std::size_t>(i)]->setActive(i == shown);
        rig.engine->frames(3);
        EXPECT_LE(rig.sdl->textTextureCount(), 2u) << shown;
        EXPECT_TRUE(first[static_cast<std::size_t>(shown)] == rig.sdl->readPixels().argb) << shown;
    }
    ASSERT_GT(oneScreen, 0u);
    // The bound holds fewer than all the screens: some went and were decoded again.
    EXPECT_LT(oneScreen + engine::SdlRenderer::UNSHOWN_PICTURE_BYTES, SCREENS * oneScreen);
}

TEST(SdlBackendTest, TextTexturesAreKeptAcrossFrames) {
    Rig rig;
    auto& t = at("Label", {100, 100, 400, 40}).add<engine::Text>();
    t.setText("Đặt cược <color=#ff0000>ที่นี่</color>").setSize(28);
    rig.engine->frames(3);
    std::size_t kept = rig.sdl->textTextureCount();
    EXPECT_EQ(kept, 2u);  // one texture per run
    rig.engine->frames(5);
    EXPECT_EQ(rig.sdl->textTextureCount(), kept);
}

// A log scrolling a hundred new lines through its rows every frame, drawn by changed areas (which redraw the rows
// alone): the lines kept are those the frame shows and the few used last, not every line of the last seconds.
TEST(SdlBackendTest, ALogScrollingAHundredLinesAFrameKeepsOnlyTheLinesAFrameCanNeed) {
    Rig rig;
    rig.sdl->setChangedAreaDrawing(true);
    constexpr int ROWS = 30, FRAMES = 300;
    std::vector<engine::Text*> rows;
    for (int i = 0; i < ROWS; ++i)
        rows.push_back(&at("Row" + std::to_string(i), {40, 20.0f + 22.0f * i, 560, 22}).add<engine::Text>());
    at("Title", {800, 40, 300, 40}).add<engine::Text>().setText("Bàn 104").setSize(28);
    std::size_t most = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        for (int i = 0; i < ROWS; ++i)
            rows[static_cast<std::size_t>(i)]
                ->setText("player" + std::to_string(frame * 100 + i) + ": vào bàn 104 không?")
                .setSize(18);
        rig.engine->frames(1);
        most = std::max(most, rig.sdl->textTextureCount());
    }
    EXPECT_LE(most, ROWS + 1 + engine::SdlRenderer::UNSHOWN_TEXTS);
    // What the frame shows stays kept: the title, drawn only in the first frame, and the rows.
    EXPECT_GE(rig.sdl->textTextureCount(), static_cast<std::size_t>(ROWS + 1));
}

TEST(SdlBackendTest, SdlEventsArriveAsEngineEventsInScreenUnits) {
    Rig rig(640, 360);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 320, e.button.y = 90;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    std::vector<engine::InputEvent> events;
    rig.sdl->pollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    auto& p = std::get<engine::PointerEvent>(events[0]);
    EXPECT_EQ(p.type, engine::PointerEvent::Type::Down);
    EXPECT_EQ(p.position, (Vec2{640, 180}));
}

TEST(SdlBackendTest, ScreenshotIsAPngOfTheLastFrame) {
    Rig rig(320, 180);
    at("Red", {0, 0, 1280, 720}).add<engine::Image>().setColour(Colour::rgba(255, 0, 0));
    rig.engine->frames(1);
    // Named by the process: two test runs on one machine must not share the file.
    std::string path = ::testing::TempDir() + "sdl-shot-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(rig.sdl->saveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    std::remove(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 180);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<std::uint32_t*>(c->pixels)[90 * c->pitch / 4 + 160], 0xFFFF0000u);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    EXPECT_FALSE(rig.sdl->saveScreenshot("/nonexistent-dir/shot.png"));
}

// Each size a painter is asked to paint its pictures at.
class CountingPainter final : public engine::SpritePainter {
  public:
    std::shared_ptr<std::vector<std::string>> painted = std::make_shared<std::vector<std::string>>();
    bool paints(std::string_view sprite) const override { return sprite.rfind("counted_", 0) == 0; }
    bool paint(std::string_view sprite, engine::PaintTarget& out, const engine::GlyphSource&) const override {
        painted->push_back(std::string(sprite) + " " + std::to_string(out.width()) + "x" +
                           std::to_string(out.height()));
        out.fillRoundedRect(0, 0, static_cast<float>(out.width()), static_cast<float>(out.height()), 6,
                            engine::Rgba::hex(0xF0F0E8));
        return true;
    }
};

// A card played from the hand to the table shrinks as it flies, one dealt to the hand grows: painted once or twice
// on the way (and once more where it comes to rest), not at each size it passes. One whose face shows as it flies
// is painted with its new face.
TEST(SdlBackendTest, ACardOnItsWayIsPaintedOnceOrTwiceNotAtEachSizeItPasses) {
    struct Case {
        const char* name;
        Vec2 from, to;
        const char* faceOnTheWay;  // the sprite from frame 10 on, or none
        std::size_t paintings;     // at most, on the way and at rest
    };
    const std::vector<Case> cases = {
        {"played to the table", {106, 142}, {70, 94}, nullptr, 3},
        {"dealt to the hand", {70, 94}, {106, 142}, nullptr, 3},
        {"turned face up on the way", {106, 142}, {70, 94}, "counted_face", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        auto counting = std::make_shared<CountingPainter>();
        engine::Subscription painter = engine::SpritePainters::add(counting);
        auto& card = at("Card", {300, 200, c.from.x, c.from.y});
        auto& image = card.add<engine::Image>().setSprite("counted_back");
        // Something else on the screen changes at every frame, as on a table, so that every frame is drawn.
        auto& ticking = at("Ticking", {900, 600, 40, 40}).add<engine::Image>();
        constexpr int FLIGHT = 20;
        for (int frame = 0; frame <= FLIGHT + 3; ++frame) {
            ticking.setColour(Colour::rgba(static_cast<std::uint8_t>(frame * 9), 40, 40));
            const float t = static_cast<float>(std::min(frame, FLIGHT)) / FLIGHT;
            card.transform().setAnchoredPosition({300 + 200 * t, -200 - 100 * t});
            card.transform().setSize({c.from.x + (c.to.x - c.from.x) * t, c.from.y + (c.to.y - c.from.y) * t});
            if (c.faceOnTheWay && frame == 10) image.setSprite(c.faceOnTheWay);
            rig.shot();
        }
        EXPECT_LE(counting->painted->size(), c.paintings) << ::testing::PrintToString(*counting->painted);
        ASSERT_GE(counting->painted->size(), 2u) << "painted on the way and at rest";
        const std::string last = c.faceOnTheWay ? c.faceOnTheWay : "counted_back";
        EXPECT_EQ(counting->painted->back(), last + " " + std::to_string(static_cast<int>(c.to.x)) + "x" +
                                                 std::to_string(static_cast<int>(c.to.y)))
            << "at rest it is painted at its own size";
    }
}

// Cards that come to the screen where they stay (a finish panel's rows, shown at once) are painted once each, at
// their own size: in the first frame that shows them, not again in the frame they settle in.
TEST(SdlBackendTest, CardsShownWhereTheyStayArePaintedOnceAtTheirOwnSize) {
    Rig rig;
    auto counting = std::make_shared<CountingPainter>();
    engine::Subscription painter = engine::SpritePainters::add(counting);
    auto& ticking = at("Ticking", {900, 600, 40, 40}).add<engine::Image>();
    rig.shot();
    const std::vector<engine::Rect> places = {{200, 100, 42, 56}, {250, 100, 42, 56}, {200, 300, 29.4f, 41.2f}};
    for (std::size_t k = 0; k < places.size(); ++k)
        at("Card" + std::to_string(k), places[k]).add<engine::Image>().setSprite("counted_" + std::to_string(k));
    for (int frame = 0; frame < 6; ++frame) {
        ticking.setColour(Colour::rgba(static_cast<std::uint8_t>(frame * 9), 40, 40));
        rig.shot();
    }
    EXPECT_EQ(*counting->painted, (std::vector<std::string>{"counted_0 42x56", "counted_1 42x56", "counted_2 30x42"}));
}

}  // namespace
