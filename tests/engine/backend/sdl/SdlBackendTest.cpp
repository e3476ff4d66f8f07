#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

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
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/Http.h"
#include "support/LoopbackHttpServer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Colour;
using engine::Rect;
using engine::SdlBackend;
using engine::Vec2;

constexpr std::uint32_t BACKGROUND = 0xFF000000;  // the tests draw on a black full-screen rectangle

// An offscreen SDL backend behind an engine on the manual clock.
struct Rig {
    SdlBackend* sdl = nullptr;
    std::unique_ptr<engine::Engine> engine;

    explicit Rig(int w = 1280, int h = 720) {
        SdlBackend::Options o;
        o.mode = SdlBackend::Mode::Offscreen;
        o.width = w, o.height = h;
        o.sound = false;
        std::string error;
        auto b = SdlBackend::create(o, &error);
        EXPECT_TRUE(b) << error;
        sdl = b.get();
        engine = std::make_unique<engine::Engine>(std::move(b));
        engine::Node& bg = engine::Node::create("Black");
        bg.transform().setAnchors({0, 0}, {1, 1});
        bg.add<engine::Image>().setColour(Colour::black());
    }
    SdlBackend::Pixels shot() {
        engine->frames(1);
        return sdl->readPixels();
    }
};

// A node placed by its top-left corner in screen units.
engine::Node& at(const std::string& name, Rect r) {
    engine::Node& n = engine::Node::create(name);
    n.transform().setAnchor({0, 1});
    n.transform().setPivot({0, 1});
    n.transform().setAnchoredPosition({r.x, -r.y});
    n.transform().setSize({r.w, r.h});
    return n;
}

int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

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

std::vector<std::uint8_t> pngOf(int w, int h, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::vector<std::uint8_t> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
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

TEST(SdlBackendTest, MissingSpritesGetStandInsAndBundleSpritesAreDrawn) {
    Rig rig;
    auto bytes = engine::BundlePacker::pack({{"sprites/chip_blue.png", pngOf(8, 8, 0xFF2040E0)}});
    std::string error;
    auto bundle = engine::ContentBundle::open("sprites", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle) << error;
    rig.sdl->addBundle(bundle);
    ASSERT_TRUE(rig.sdl->addSprite("avatar", pngOf(4, 4, 0xFF00C000)));
    EXPECT_TRUE(rig.sdl->hasSprite("chip_blue"));
    EXPECT_TRUE(rig.sdl->hasSprite("avatar"));
    EXPECT_FALSE(rig.sdl->hasSprite("a_1bich"));

    at("Chip", {20, 20, 100, 100}).add<engine::Image>().setSprite("chip_blue");
    at("Avatar", {140, 20, 100, 100}).add<engine::Image>().setSprite("avatar");
    at("Ace", {300, 100, 120, 168}).add<engine::Image>().setSprite("a_1bich");
    at("Heart", {450, 100, 120, 168}).add<engine::Image>().setSprite("a_1co");
    at("Back", {600, 100, 120, 168}).add<engine::Image>().setSprite("card_back");
    at("Panel", {800, 100, 300, 120}).add<engine::Image>().setSprite("panel_missing");
    auto px = rig.shot();

    EXPECT_EQ(px.at(70, 70), 0xFF2040E0u);  // scaled up from 8 x 8, one colour throughout
    EXPECT_EQ(px.at(190, 70), 0xFF00C000u);

    auto near = [](std::uint32_t p, int r, int g, int b, int tol) {
        return std::abs(channel(p, 16) - r) <= tol && std::abs(channel(p, 8) - g) <= tol &&
               std::abs(channel(p, 0) - b) <= tol;
    };
    // The card stand-ins: a light body, the suit large in the middle in its colour, the back dark blue.
    EXPECT_TRUE(near(px.at(305, 230), 240, 240, 235, 20));
    EXPECT_LT(channel(px.at(360, 184), 16), 60);                                // the black spade
    EXPECT_TRUE(near(px.at(510, 184), 200, 16, 46, 40));                        // the red heart
    EXPECT_GT(channel(px.at(620, 130), 0), channel(px.at(620, 130), 16) + 40);  // blue back
    // Corners are rounded: the table shows through.
    EXPECT_EQ(px.at(300, 100), BACKGROUND);
    // The panel: a colour of its own, inside rounded corners.
    std::uint32_t inside = px.at(950, 200);
    EXPECT_NE(inside, BACKGROUND);
    EXPECT_GT(channel(inside, 16) + channel(inside, 8) + channel(inside, 0), 120);
    EXPECT_EQ(px.at(800, 100), BACKGROUND);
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
    auto& card = at("Card", {200, 200, 120, 168});
    card.transform().setLocalEulerAngles({0, 0, 30});
    card.add<engine::Image>().setSprite("a_5co");
    auto& timer = at("Timer", {700, 200, 200, 200}).add<engine::Image>();
    timer.setSprite("timer_ring").setFillMethod(engine::FillMethod::Radial).setFillAmount(0.25f);
    for (int frame = 0; frame < 3; ++frame) {
        auto px = rig.shot();
        Rect box = rig.engine->lastDrawList().findSprite("a_5co")->rect;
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
    std::string path = ::testing::TempDir() + "sdl-shot.png";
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

}  // namespace
