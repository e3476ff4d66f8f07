// Changed-area drawing in SDL's software renderer: redrawing only what changed must give, frame after frame, the
// very pixels a whole redraw gives.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "support/SdlRig.h"

namespace {

using engine::Colour;
using engine::FillMethod;
using engine::Node;
using sdltest::at;
using sdltest::Rig;

// A PNG whose every pixel differs from its neighbours (so that a copy sampled a fraction of a pixel off shows),
// opaque or fading out towards its edges.
std::vector<std::uint8_t> patternPng(int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = (x * 37 + y * 11) & 0xFF, g = (x * 5 + y * 53) & 0xFF, b = (x * y) & 0xFF;
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const std::uint32_t a = opaque ? 255 : static_cast<std::uint32_t>(std::min(255, 40 + edge * 24));
            px[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return sdltest::pngOf(s);
}

// A cross of such pixels reaching the middle of each side, see-through elsewhere, like a seat's rays: turned, its
// changed places are the box of its ink's circle, not of its turned corners.
std::vector<std::uint8_t> spokesPng(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool spoke = std::abs(2 * x + 1 - size) < 6 || std::abs(2 * y + 1 - size) < 6;
            const std::uint32_t r = (x * 29 + y * 7) & 0xFF, g = (x * 3 + y * 41) & 0xFF;
            px[y * (s->pitch / 4) + x] = spoke ? (0xE0u << 24) | (r << 16) | (g << 8) | 0x40u : 0;
        }
    return sdltest::pngOf(s);
}

// A soft round glow, see-through at its rim, whose pixels differ from their neighbours' inside.
std::vector<std::uint8_t> glowPng(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            const auto a = static_cast<std::uint32_t>(std::max(0.0, 1 - d) * 230);
            px[y * (s->pitch / 4) + x] = (a << 24) | (((x * 13 + y * 7) & 0xFF) << 16) | 0xC000u | ((x ^ y) & 0xFF);
        }
    return sdltest::pngOf(s);
}

std::shared_ptr<engine::ContentBundle> artBundle() {
    auto bytes = engine::BundlePacker::pack({{"sprites/felt.png", patternPng(320, 180, true)},
                                             {"sprites/ring.png", patternPng(96, 96, false)},
                                             {"sprites/card.png", patternPng(50, 70, true)},
                                             {"sprites/chip.png", patternPng(30, 30, false)},
                                             {"sprites/spokes.png", spokesPng(64)},
                                             {"sprites/glow.png", glowPng(80)}});
    std::string error;
    auto bundle = engine::ContentBundle::open("art", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

// A table whose decorations turn every frame while a card slides over a fanned row, a timer runs down, a
// label counts and a notice scrolls through its strip; what is drawn depends only on the frame's number.
struct TurningTable {
    Node *ringA, *ringB, *halo, *card, *timer, *notice, *glow, *aura, *spokes, *badge, *softGlow, *dealt;
    // Two seats' rays and sparkles, alike and whole pixels apart at either size: each turned once a frame for both.
    Node *raysA, *raysB, *sparklesA, *sparklesB;
    engine::Text* count;

    TurningTable() {
        Node& felt = at("Felt", {0, 0, 1280, 720});
        felt.transform().setAnchors({0, 0}, {1, 1});
        felt.add<engine::Image>().setSprite("felt");
        for (int i = 0; i < 5; ++i) {
            Node& fanned = at("Fanned" + std::to_string(i), {300.0f + i * 45, 300, 70, 98});
            fanned.transform().setLocalEulerAngles({0, 0, 12.0f - i * 6});
            fanned.add<engine::Image>().setSprite("card");
        }
        // Every other chip tinted; the first ones under the glow that pulses.
        for (int i = 0; i < 6; ++i)
            at("Chip" + std::to_string(i), {620.0f + i * 17, 460.0f + (i % 2) * 9, i < 3 ? 30.0f : 37.0f,
                                            i < 3 ? 30.0f : 37.0f})
                .add<engine::Image>()
                .setSprite("chip")
                .setColour(i % 2 ? Colour(1, 0.55f, 0.4f, 0.85f) : Colour::white());
        glow = &at("Glow", {600, 440, 80, 80});
        glow->add<engine::Image>().setSprite("ring").setColour(Colour(1, 1, 0.7f, 0.5f));
        // An ambient decoration that pulses and holds like the glow (drawn without kept copies).
        aura = &at("Aura", {880, 500, 120, 120});
        aura->add<engine::Image>().setSprite("ring").setColour(Colour(0.7f, 1, 1, 0.6f));
        aura->setAmbient(true);
        // An ambient glow with a see-through rim, pulsing over the cards: sampled as turned pictures are.
        softGlow = &at("SoftGlow", {330, 280, 140, 140});
        softGlow->add<engine::Image>().setSprite("glow").setColour(Colour(1, 0.9f, 0.6f, 0.9f));
        softGlow->setAmbient(true);
        ringA = &at("RingA", {100, 100, 130, 130});
        ringA->add<engine::Image>().setSprite("ring");
        ringB = &at("RingB", {900, 380, 91, 91});
        ringB->add<engine::Image>().setSprite("ring").setColour(Colour(1, 0.8f, 0.3f, 0.9f));
        // Over the card's path, under the card: the spokes' tips sweep the place the card passes.
        spokes = &at("Spokes", {330, 300, 150, 150});
        spokes->add<engine::Image>().setSprite("spokes");
        // The first seat's under the card's path: the card's changed places cut through them.
        raysA = &at("RaysA", {560, 300, 120, 120});
        raysB = &at("RaysB", {1060, 160, 120, 120});
        sparklesA = &at("SparklesA", {570, 310, 100, 100});
        sparklesB = &at("SparklesB", {1070, 170, 100, 100});
        for (Node* rays : {raysA, raysB}) rays->add<engine::Image>().setSprite("spokes");
        for (Node* sparkles : {sparklesA, sparklesB})
            sparkles->add<engine::Image>().setSprite("ring").setColour(Colour(1, 0.9f, 0.5f, 0.8f));
        for (Node* decoration : {raysA, raysB, sparklesA, sparklesB}) decoration->setAmbient(true);
        halo = &at("Halo", {1000, 120, 110, 110});
        halo->add<engine::Image>().setSprite("seat_halo");  // no picture: a painted stand-in
        // A painted stand-in that grows as it flies, then holds: painted at a coarser size while it moves.
        badge = &at("Badge", {700, 250, 60, 60});
        badge->add<engine::Image>().setSprite("seat_badge");
        card = &at("Card", {250, 330, 70, 98});
        card->add<engine::Image>().setSprite("card");
        // A card dealt to a hand: it shrinks as it flies over the chips, tinted, then holds (and settles).
        dealt = &at("Dealt", {760, 300, 70, 98});
        dealt->add<engine::Image>().setSprite("card").setColour(Colour(1, 0.95f, 0.85f, 1));
        // Under the label's marks: a change of the count cuts through it.
        timer = &at("Timer", {600, 50, 80, 80});
        timer->add<engine::Image>().setSprite("ring").setFillMethod(FillMethod::Radial);
        Node& label = at("Count", {420, 40, 300, 40});
        count = &label.add<engine::Text>();
        count->setSize(26).setColour(Colour(1, 1, 0.8f));
        Node& strip = at("Strip", {200, 620, 400, 44});
        strip.add<engine::RectMask>();
        notice = &strip.addChild("Notice");
        notice->transform().setAnchor({0, 1});
        notice->transform().setPivot({0, 1});
        notice->transform().setSize({900, 44});
        notice->add<engine::Text>().setText("Welcome to the table, good luck to every seat tonight").setSize(24);
    }

    void step(int frame) {
        const float f = static_cast<float>(frame);
        ringA->transform().setLocalEulerAngles({0, 0, f * 7.3f});
        ringB->transform().setLocalEulerAngles({0, 0, -f * 4.9f});
        halo->transform().setLocalEulerAngles({0, 0, f * 3.1f});
        spokes->transform().setLocalEulerAngles({0, 0, 10 + f * 2.3f});
        // Held for three frames at a time, as the ambient pace holds them while the card moves on.
        const auto held = static_cast<float>(frame / 3);
        for (Node* rays : {raysA, raysB}) rays->transform().setLocalEulerAngles({0, 0, 20 + held * 1.7f});
        for (Node* sparkles : {sparklesA, sparklesB})
            sparkles->transform().setLocalEulerAngles({0, 0, -15 - held * 3.4f});
        const float flight = static_cast<float>(std::min(frame % 40, 25));
        badge->transform().setAnchoredPosition({700 + flight * 3.1f, -250 - flight * 1.7f});
        badge->transform().setSize({60 + flight * 1.9f, 60 + flight * 1.3f});
        card->transform().setAnchoredPosition({250 + f * 5.37f, -330 - (frame % 20) * 1.5f});
        const float deal = static_cast<float>(std::min(frame % 33, 21));
        dealt->transform().setAnchoredPosition({760 - deal * 6.3f, -300 - deal * 7.9f});
        dealt->transform().setSize({70 - deal * 1.35f, 98 - deal * 1.9f});
        // Runs down, holding still now and then (a ring that holds is drawn cut by the areas around it).
        timer->get<engine::Image>()->setFillAmount(1 - static_cast<float>(frame - frame % 9) / 120);
        count->setText("Pot " + std::to_string(1000 + (frame / 7) * 150));
        notice->transform().setAnchoredPosition({-f * 3.3f, 0});
        // Pulses for a while, then holds still (and settles) for a few frames, and so on.
        const float pulse = frame % 30 < 20 ? 0.6f + 0.02f * static_cast<float>(frame % 30) : 1.0f;
        glow->transform().setLocalScale({pulse, pulse, 1});
        aura->transform().setLocalScale({pulse, pulse, 1});
        softGlow->transform().setLocalScale({pulse * 1.1f, pulse * 1.1f, 1});
        glow->get<engine::Image>()->setColour(Colour(1, 1, 0.7f, 0.3f + 0.3f * pulse));
    }
};

// A VIP seat whose rays and sparkles turn over a halo, a name plate, a card and a count, with a label over them,
// and a lone ambient decoration elsewhere over the felt alone. The decorations are shown anew every third frame,
// as the ambient pace shows them. Now and then what lies beneath the rays changes: the plate's tint, the count (and
// for a while it is gone), the halo's picture, the card sliding for some frames or jumping, between two showings,
// partly out of their place.
struct DecoratedSeat {
    Node *halo, *plate, *card, *rays, *sparkles, *lone;
    engine::Text* count;

    // Turning about its middle, as a seat's decorations do.
    static Node& centred(const std::string& name, engine::Rect r) {
        Node& n = at(name, r);
        n.transform().setPivot({0.5f, 0.5f});
        n.transform().setAnchoredPosition({r.x + r.w / 2, -(r.y + r.h / 2)});
        return n;
    }

    DecoratedSeat() {
        Node& felt = at("Felt", {0, 0, 1280, 720});
        felt.transform().setAnchors({0, 0}, {1, 1});
        felt.add<engine::Image>().setSprite("felt");
        halo = &at("Halo", {1040, 140, 160, 160});
        halo->add<engine::Image>().setSprite("ring").setColour(Colour(1, 0.3f, 0.3f, 0.85f));
        plate = &at("Plate", {1090, 190, 60, 60});
        plate->add<engine::Image>().setSprite("chip");
        card = &at("Card", {1070, 230, 50, 70});
        card->add<engine::Image>().setSprite("card");
        Node& counter = at("Count", {1075, 200, 90, 30});
        count = &counter.add<engine::Text>();
        count->setSize(18).setColour(Colour(1, 1, 0.8f));
        rays = &centred("Rays", {1060, 160, 120, 120});
        rays->add<engine::Image>().setSprite("spokes");
        sparkles = &centred("Sparkles", {1070, 170, 100, 100});
        sparkles->add<engine::Image>().setSprite("glow").setColour(Colour(1, 0.9f, 0.5f, 0.8f));
        lone = &centred("Lone", {200, 300, 90, 90});
        lone->add<engine::Image>().setSprite("spokes");
        for (Node* decoration : {rays, sparkles, lone}) decoration->setAmbient(true);
        Node& name = at("Name", {1060, 250, 120, 30});
        name.add<engine::Text>().setText("Lan Anh").setSize(20);
    }

    void step(int frame) {
        const auto held = static_cast<float>(frame / 3);
        rays->transform().setLocalEulerAngles({0, 0, 20 + held * 1.7f});
        sparkles->transform().setLocalEulerAngles({0, 0, -15 - held * 3.4f});
        lone->transform().setLocalEulerAngles({0, 0, held * 2.9f});
        plate->get<engine::Image>()->setColour((frame / 10) % 3 == 2 ? Colour(0.6f, 1, 0.8f, 0.9f) : Colour::white());
        count->setText(std::to_string(100 + (frame / 13) * 5));
        count->node().setActive(frame < 85 || frame >= 95);
        // Slides for five frames out of every twenty-five; jumps down in a frame between two showings.
        const float slide = static_cast<float>(std::clamp(frame % 25 - 15, 0, 5) + 5 * (frame / 25));
        const float jump = frame % 50 >= 37 ? 40.0f : 0.0f;
        card->transform().setAnchoredPosition({1070 + slide * 1.3f, -230 - slide * 0.7f - jump});
        halo->get<engine::Image>()->setSprite(frame >= 70 && frame < 80 ? "chip" : "ring");
    }
};

struct Played {
    std::vector<std::size_t> frameHashes;
    engine::SdlBackend::Pixels last;
    double redrawn = 0;
    std::size_t sharedTurns = 0;
    std::size_t underlayRestores = 0;
};

template <class Table = TurningTable>
Played play(int w, int h, bool changedAreas, int frames) {
    Rig rig(w, h);
    rig.sdl->addBundle(artBundle());
    rig.sdl->setChangedAreaDrawing(changedAreas);
    Table table;
    Played run;
    for (int i = 0; i < frames; ++i) {
        table.step(i);
        rig.engine->frames(1);
        run.last = rig.sdl->readPixels();
        run.frameHashes.push_back(std::hash<std::string_view>{}(std::string_view(
            reinterpret_cast<const char*>(run.last.argb.data()), run.last.argb.size() * sizeof(std::uint32_t))));
    }
    run.redrawn = rig.sdl->redrawnWindows();
    run.sharedTurns = rig.sdl->sharedTurnCount();
    run.underlayRestores = rig.sdl->underlayRestores();
    run.underlayRestores = rig.sdl->underlayRestores();
    return run;
}

void expectSameFrames(const Played& whole, const Played& changed) {
    ASSERT_EQ(changed.frameHashes.size(), whole.frameHashes.size());
    int firstDiffering = -1;
    for (std::size_t i = 0; i < whole.frameHashes.size() && firstDiffering < 0; ++i)
        if (whole.frameHashes[i] != changed.frameHashes[i]) firstDiffering = static_cast<int>(i);
    EXPECT_EQ(firstDiffering, -1) << "the frames part from frame " << firstDiffering;
    int differing = 0;
    for (std::size_t i = 0; i < whole.last.argb.size(); ++i) differing += whole.last.argb[i] != changed.last.argb[i];
    EXPECT_EQ(differing, 0) << "pixels of the last frame";
}

TEST(SdlChangedAreaTest, ATableOfTurningDecorationsShowsTheSamePixelsAsWholeRedraws) {
    constexpr int FRAMES = 100;
    // Unscaled, and at three quarters of the layout, where every picture is stretched.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Played whole = play(w, h, false, FRAMES), changed = play(w, h, true, FRAMES);
        expectSameFrames(whole, changed);
        // Whole redraws draw the window each frame; changed areas a fraction of it.
        EXPECT_DOUBLE_EQ(whole.redrawn, FRAMES);
        EXPECT_LT(changed.redrawn, FRAMES * 0.5) << changed.redrawn;
        EXPECT_GT(changed.redrawn, 1.0);
        // The seats' rays and sparkles were each turned once for both seats.
        EXPECT_GE(whole.sharedTurns, 2u);
        EXPECT_GE(changed.sharedTurns, 2u);
    }
}

// What lies beneath the turning decorations is kept and restored at their next showing: the frames stay those of
// whole redraws whichever of it changes, and most showings start from the kept pixels.
TEST(SdlChangedAreaTest, AreasRestoredFromWhatLiesBeneathTheDecorationsShowTheSamePixelsAsWholeRedraws) {
    constexpr int FRAMES = 100;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Played whole = play<DecoratedSeat>(w, h, false, FRAMES), changed = play<DecoratedSeat>(w, h, true, FRAMES);
        expectSameFrames(whole, changed);
        EXPECT_EQ(whole.underlayRestores, 0u) << "a whole redraw keeps nothing";
        EXPECT_GT(changed.underlayRestores, static_cast<std::size_t>(FRAMES / 4)) << "most showings, at two places";
    }
}

}  // namespace
