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
#include "engine/backend/sdl/SdlRenderer.h"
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

// The felt under everything, stretched over the whole window.
void felt() {
    Node& node = at("Felt", {0, 0, 1280, 720});
    node.transform().setAnchors({0, 0}, {1, 1});
    node.add<engine::Image>().setSprite("felt");
}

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

// A disc of such pixels, opaque but for a rim that fades out over two pixels, see-through outside it: a
// roulette wheel.
std::vector<std::uint8_t> discPng(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = size / 2.0 - std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            const auto a = static_cast<std::uint32_t>(std::clamp(d * 127.5, 0.0, 255.0));
            const std::uint32_t r = (x * 23 + y * 3) & 0xFF, g = (x * 7 + y * 31) & 0xFF,
                                b = ((x / 4) ^ (y / 4)) & 0xFF;
            px[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return sdltest::pngOf(s);
}

// A panel, opaque inside and along its border but for its rounded corners, which are see-through, and its edge,
// which fades out over two pixels, as a result panel's; its pixels differ from their neighbours'.
std::vector<std::uint8_t> panelPng(int w, int h) {
    constexpr double R = 18;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // How far inside the rounded edge the pixel's middle lies (R at most).
            const double cx = std::clamp(x + 0.5, R, w - R), cy = std::clamp(y + 0.5, R, h - R);
            const double inside = R - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const auto a = static_cast<std::uint32_t>(std::clamp(inside * 110, 0.0, 255.0));
            const bool border = inside < 6;
            const std::uint32_t r = border ? 0xE0u : (x * 19 + y * 5) & 0x7F,
                                g = border ? 0xB0u : (x * 3 + y * 29) & 0x7F;
            const std::uint32_t b = border ? static_cast<std::uint32_t>(x + y) & 0x3F : 0x30u + ((x ^ y) & 0x1F);
            px[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return sdltest::pngOf(s);
}

std::shared_ptr<engine::ContentBundle> artBundle() {
    auto bytes = engine::BundlePacker::pack({{"sprites/felt.png", patternPng(320, 180, true)},
                                             {"sprites/ring.png", patternPng(96, 96, false)},
                                             {"sprites/card.png", patternPng(50, 70, true)},
                                             {"sprites/board.png", patternPng(230, 130, true)},
                                             {"sprites/chip.png", patternPng(30, 30, false)},
                                             {"sprites/spokes.png", spokesPng(64)},
                                             {"sprites/glow.png", glowPng(80)},
                                             {"sprites/disc.png", discPng(240)},
                                             {"sprites/panel.png", panelPng(200, 110)}});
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
        felt();
        // An opaque board at its own size (unscaled) and a shaded label on it, both under the card's path.
        at("Board", {380.5f, 330.25f, 230, 130}).add<engine::Image>().setSprite("board");
        at("Shaded", {470.6f, 352.3f, 260, 34})
            .add<engine::Text>()
            .setText("Bỏ Lượt")
            .setSize(26)
            .setBold(true)
            .setGradient(Colour(1, 0.9f, 0.5f), Colour(0.9f, 0.4f, 0.1f, 0.8f));
        for (int i = 0; i < 5; ++i) {
            Node& fanned = at("Fanned" + std::to_string(i), {300.0f + i * 45, 300, 70, 98});
            fanned.transform().setLocalEulerAngles({0, 0, 12.0f - i * 6});
            fanned.add<engine::Image>().setSprite("card");
        }
        // Every other chip tinted; the first ones under the glow that pulses.
        for (int i = 0; i < 6; ++i)
            at("Chip" + std::to_string(i),
               {620.0f + i * 17, 460.0f + (i % 2) * 9, i < 3 ? 30.0f : 37.0f, i < 3 ? 30.0f : 37.0f})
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
        felt();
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

// Three VIP seats, each a tinted halo with its rays, glow and sparkles over it, turned and pulsed at each showing
// (every third frame) alike at every seat, so that each seat's three are laid over one another in one copy, while
// a card slides over the first seat. The second seat stands in a strip that cuts off its lower part, and the strip
// grows now and then; the third stops being a VIP for a while, then the second too, leaving the first alone. By
// the first seat's side, inside its sparkles' reach but outside its rays' and glow's, a dot beneath them changes
// its tint now and then and a tick over them every frame: the areas there are kept from, and restored to, their
// sparkles, the last of the three laid over one another.
struct VipSeats {
    static constexpr int SEATS = 3;
    Node *halos[SEATS], *rays[SEATS], *glows[SEATS], *sparkles[SEATS];
    Node *strip, *card, *dot, *tick;

    // Placed by its middle within `parent` (the window when none), turning and scaling about it.
    static Node& centred(Node* parent, const std::string& name, float cx, float cy, float size) {
        Node& n = parent ? parent->addChild(name) : Node::create(name);
        n.transform().setAnchor({0, 1});
        n.transform().setPivot({0.5f, 0.5f});
        n.transform().setAnchoredPosition({cx, -cy});
        n.transform().setSize({size, size});
        return n;
    }

    VipSeats() {
        felt();
        strip = &at("Strip", {520, 80, 400, 200});
        strip->add<engine::RectMask>();
        const float places[SEATS][2] = {{240, 360}, {720, 200}, {1040, 480}};
        for (int i = 0; i < SEATS; ++i) {
            // The second seat inside the strip, placed from the strip's corner.
            Node* parent = i == 1 ? strip : nullptr;
            const float cx = places[i][0] - (parent ? 520.0f : 0), cy = places[i][1] - (parent ? 80.0f : 0);
            const std::string n = std::to_string(i);
            halos[i] = &centred(parent, "Halo" + n, cx, cy, 112);
            halos[i]->add<engine::Image>().setSprite("ring").setColour(Colour(1, 0.85f, 0.5f, 0.9f));
            if (i == 0) {
                dot = &at("Dot", {cx + 95, cy + 40, 8, 8});
                dot->add<engine::Image>().setSprite("chip");
            }
            rays[i] = &centred(parent, "Rays" + n, cx, cy, 120);
            rays[i]->add<engine::Image>().setSprite("spokes");
            glows[i] = &centred(parent, "Glow" + n, cx, cy, 100);
            glows[i]->add<engine::Image>().setSprite("glow").setColour(Colour(1, 0.95f, 0.7f, 0.9f));
            sparkles[i] = &centred(parent, "Sparkles" + n, cx, cy, 150);
            sparkles[i]->add<engine::Image>().setSprite("ring").setColour(Colour(1, 0.9f, 0.5f, 0.8f));
            for (Node* decoration : {rays[i], glows[i], sparkles[i]}) decoration->setAmbient(true);
        }
        card = &at("Card", {120, 300, 50, 70});
        card->add<engine::Image>().setSprite("card");
        tick = &at("Tick", {335, 400, 8, 8});
        tick->add<engine::Image>().setSprite("chip");
    }

    void step(int frame) {
        const auto held = static_cast<float>(frame / 3);
        const float pulse = 0.8f + 0.04f * static_cast<float>((frame / 3) % 6);
        const bool vip[SEATS] = {true, frame < 60 || frame >= 75, frame < 40 || frame >= 85};
        for (int i = 0; i < SEATS; ++i) {
            rays[i]->transform().setLocalEulerAngles({0, 0, 20 + held * 1.7f});
            sparkles[i]->transform().setLocalEulerAngles({0, 0, -15 - held * 3.4f});
            glows[i]->transform().setLocalScale({pulse, pulse, 1});
            for (Node* decoration : {rays[i], glows[i], sparkles[i]}) decoration->setActive(vip[i]);
        }
        strip->transform().setSize({400, (frame / 20) % 2 ? 200.0f : 150.0f});
        dot->get<engine::Image>()->setColour((frame / 10) % 3 == 2 ? Colour(0.6f, 1, 0.8f, 0.9f) : Colour::white());
        tick->get<engine::Image>()->setColour(frame % 2 ? Colour(1, 0.5f, 0.5f, 0.7f) : Colour(0.5f, 0.5f, 1, 0.7f));
        card->transform().setAnchoredPosition({120 + static_cast<float>(frame) * 2.9f, -300 - (frame % 20) * 1.5f});
    }
};

// The roulette: a wheel seen at a slant, turning in its own plane every frame but now and then, over a bowl and
// the felt, with a ball running round over it, out past its rim and back. For a while a card slides beneath the
// wheel (a moving stretched copy there), and now and then a chip on the wheel, over it, changes its tint.
struct TiltedWheel {
    Node *wheel, *ball, *card, *chip;

    TiltedWheel() {
        felt();
        at("Bowl", {420, 180, 440, 330}).add<engine::Image>().setSprite("ring");
        card = &at("Card", {300, 300, 70, 98});
        card->add<engine::Image>().setSprite("card");
        // Tilted back about the horizontal; the wheel turns about the slant's own upright.
        Node& slant = at("Slant", {640, 345, 0, 0});
        slant.transform().setLocalEulerAngles({-58, 0, 0});
        wheel = &slant.addChild("Wheel");
        wheel->transform().setSize({360, 360});
        wheel->add<engine::Image>().setSprite("disc");
        chip = &at("Chip", {600, 330, 30, 30});
        chip->add<engine::Image>().setSprite("chip");
        ball = &at("Ball", {0, 0, 24, 24});
        ball->add<engine::Image>().setSprite("chip");
    }

    void step(int frame) {
        const float f = static_cast<float>(frame);
        if (frame % 7 != 3) wheel->transform().setLocalEulerAngles({0, 0, 11 + f * 3.7f});
        const float a = f * 0.23f, reach = frame % 40 < 30 ? 150.0f : 205.0f;
        ball->transform().setAnchoredPosition(
            {640 + reach * std::cos(a) - 12, -(345 + reach * 0.53f * std::sin(a) - 12)});
        card->transform().setAnchoredPosition({300 + static_cast<float>(std::clamp(frame - 40, 0, 20)) * 19, -300});
        chip->get<engine::Image>()->setColour((frame / 9) % 2 ? Colour(1, 0.6f, 0.5f, 0.9f) : Colour::white());
    }
};

// The roulette's result panel over its turning wheel. The panel holds still over the wheel's left half (a tilted
// wheel turning every frame over a bowl and the felt) with a number and a dial on it, which turns for ten frames and
// holds for ten (the number changes once while it holds); a card slides beneath
// it through its top corners and out, and a notice scrolls through a strip that runs under its lower edge. An opaque
// fill lies across the wheel's lower edge, and an opaque board slides in beside it and stays. Under the panel's
// inside a painted stand-in comes once the panel has settled, which no frame shows.
struct PanelOverWheel {
    Node *wheel, *hidden, *card, *notice, *dial, *board;
    engine::Text* number;

    PanelOverWheel() {
        felt();
        at("Bowl", {50, 150, 420, 340}).add<engine::Image>().setSprite("ring");
        Node& slant = at("Slant", {260, 330, 0, 0});
        slant.transform().setLocalEulerAngles({-58, 0, 0});
        wheel = &slant.addChild("Wheel");
        wheel->transform().setSize({360, 360});
        wheel->add<engine::Image>().setSprite("disc");
        hidden = &at("Hidden", {120, 290, 60, 30});
        hidden->add<engine::Image>().setSprite("hidden_badge");
        card = &at("Card", {0, 240, 70, 98});
        card->add<engine::Image>().setSprite("card");
        Node& strip = at("Strip", {40, 340, 360, 32});
        strip.add<engine::RectMask>();
        notice = &strip.addChild("Notice");
        notice->transform().setAnchor({0, 1});
        notice->transform().setPivot({0, 1});
        notice->transform().setSize({900, 32});
        notice->add<engine::Text>().setText("Số 32 đỏ, chẵn: chúc mừng những người thắng").setSize(22);
        at("Bar", {0, 380, 460, 40}).add<engine::Image>().setColour(Colour(0.1f, 0.15f, 0.2f));
        at("Panel", {80, 250, 200, 110}).add<engine::Image>().setSprite("panel");
        dial = &at("Dial", {96, 265, 80, 80});
        dial->add<engine::Image>().setSprite("spokes");
        number = &at("Number", {190, 280, 70, 50}).add<engine::Text>();
        number->setSize(34).setBold(true);
        board = &at("Board", {560, 400, 230, 130});
        board->add<engine::Image>().setSprite("board");
    }

    void step(int frame) {
        const float f = static_cast<float>(frame);
        wheel->transform().setLocalEulerAngles({0, 0, 7 + f * 3.9f});
        hidden->setActive(frame >= 5);
        card->transform().setAnchoredPosition({-40 + f * 4.7f, -240 - static_cast<float>(frame % 10)});
        notice->transform().setAnchoredPosition({-f * 3.1f, 0});
        dial->transform().setLocalEulerAngles(
            {0, 0, static_cast<float>(std::min(frame % 20, 10) + frame / 20 * 10) * 5.3f});
        number->setText(frame < 35 ? "32" : "17");
        board->transform().setAnchoredPosition({560 - std::min(f, 20.0f) * 8, -400});
    }
};

// Ambient decorations alone change from frame to frame (the lists line up item for item): one drifts across the
// felt as it turns, one pulses over a card, one fades out and back. Nothing else moves.
struct DriftingDecorations {
    Node *drifting, *pulsing, *fading;

    DriftingDecorations() {
        felt();
        at("Card", {600, 300, 70, 98}).add<engine::Image>().setSprite("card");
        drifting = &at("Drifting", {100, 200, 90, 90});
        drifting->add<engine::Image>().setSprite("spokes");
        pulsing = &at("Pulsing", {590, 290, 90, 90});
        pulsing->add<engine::Image>().setSprite("glow");
        fading = &at("Fading", {900, 100, 60, 60});
        fading->add<engine::Image>().setSprite("chip");
        for (Node* decoration : {drifting, pulsing, fading}) decoration->setAmbient(true);
    }

    void step(int frame) {
        const float f = static_cast<float>(frame);
        drifting->transform().setAnchoredPosition({100 + f * 13.3f, -200 - f * 2.1f});
        drifting->transform().setLocalEulerAngles({0, 0, f * 4.1f});
        const float pulse = 0.7f + 0.03f * static_cast<float>(frame % 10);
        pulsing->transform().setLocalScale({pulse, pulse, 1});
        fading->setAlpha(frame % 12 < 6 ? 1.0f - static_cast<float>(frame % 12) / 6 : 0.2f);
    }
};

struct Played {
    std::vector<std::size_t> frameHashes;
    engine::SdlBackend::Pixels last;
    double redrawn = 0;
    std::size_t sharedTurns = 0;
    std::size_t composedTurns = 0;
    std::size_t underlayRestores = 0;
    std::size_t skewedCoreAreas = 0;
    std::size_t uprightCoreAreas = 0;
    std::size_t heldCoreAreas = 0;
    std::size_t painted = 0;  // stand-ins painted by the frames that showed them
};

// With `look`, the table is set up (or changed) before the first frame, and each frame's pixels are looked at.
template <class Table = TurningTable>
Played play(int w, int h, bool changedAreas, int frames, const std::function<void(Table&)>& setUp = nullptr,
            const std::function<void(int, const engine::SdlBackend::Pixels&)>& look = nullptr) {
    Rig rig(w, h);
    rig.sdl->addBundle(artBundle());
    rig.sdl->setChangedAreaDrawing(changedAreas);
    Table table;
    Played run;
    for (int i = 0; i < frames; ++i) {
        table.step(i);
        if (setUp) setUp(table);
        rig.engine->frames(1);
        run.last = rig.sdl->readPixels();
        if (look) look(i, run.last);
        run.composedTurns = std::max(run.composedTurns, rig.sdl->composedTurnCount());
        run.frameHashes.push_back(std::hash<std::string_view>{}(std::string_view(
            reinterpret_cast<const char*>(run.last.argb.data()), run.last.argb.size() * sizeof(std::uint32_t))));
    }
    run.redrawn = rig.sdl->redrawnWindows();
    run.sharedTurns = rig.sdl->sharedTurnCount();
    run.underlayRestores = rig.sdl->underlayRestores();
    run.skewedCoreAreas = rig.sdl->skewedCoreAreas();
    run.uprightCoreAreas = rig.sdl->uprightCoreAreas();
    run.heldCoreAreas = rig.sdl->heldCoreAreas();
    run.painted = rig.sdl->paintedWhileDrawing();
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
        const Played whole = play<DecoratedSeat>(w, h, false, FRAMES),
                     changed = play<DecoratedSeat>(w, h, true, FRAMES);
        expectSameFrames(whole, changed);
        EXPECT_EQ(whole.underlayRestores, 0u) << "a whole redraw keeps nothing";
        EXPECT_GT(changed.underlayRestores, static_cast<std::size_t>(FRAMES / 4)) << "most showings, at two places";
    }
}

// VIP seats whose decorations are laid over one another in one copy, shared by the seats alike, as seats stop and
// start being VIPs and one stands cut by a strip that grows: frame after frame the very pixels of whole redraws,
// with areas restored from what lies beneath the decorations.
TEST(SdlChangedAreaTest, SeatsWhoseDecorationsAreLaidOverOneAnotherShowTheSamePixelsAsWholeRedraws) {
    constexpr int FRAMES = 100;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Played whole = play<VipSeats>(w, h, false, FRAMES), changed = play<VipSeats>(w, h, true, FRAMES);
        expectSameFrames(whole, changed);
        EXPECT_GE(whole.composedTurns, 1u);
        EXPECT_GE(changed.composedTurns, 1u);
        // At the showings, and by the tick, whose areas are kept from the last of the three.
        EXPECT_GT(changed.underlayRestores, static_cast<std::size_t>(FRAMES * 2 / 5));
    }
}

// Frames in which the ambient decorations alone change (the lists line up, and only the changed items are taken
// as the list on screen): the very pixels of whole redraws, a decoration drifting across the felt leaving no trace.
TEST(SdlChangedAreaTest, FramesWhereOnlyDecorationsChangeShowTheSamePixelsAsWholeRedraws) {
    constexpr int FRAMES = 60;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        expectSameFrames(play<DriftingDecorations>(w, h, false, FRAMES), play<DriftingDecorations>(w, h, true, FRAMES));
    }
}

// A table played three times: drawing everything beneath the cores of what lies over it (the reference), then
// around them in whole redraws, and in changed areas.
struct AroundCores {
    Played reference, whole, changed;
};
template <class Table>
AroundCores playAroundCores(int w, int h, int frames) {
    struct Restore {
        ~Restore() { engine::SdlRenderer::allowDrawingAroundCores(true); }
    } restore;
    AroundCores runs;
    engine::SdlRenderer::allowDrawingAroundCores(false);
    runs.reference = play<Table>(w, h, false, frames);
    engine::SdlRenderer::allowDrawingAroundCores(true);
    runs.whole = play<Table>(w, h, false, frames);
    runs.changed = play<Table>(w, h, true, frames);
    return runs;
}

// The tilted wheel turning under its ball: frame after frame the very pixels of whole redraws that draw everything
// beneath it (the reference), though each frame redraws only the box of the wheel's ellipse (and the ball's
// places), not the box its turned corners sweep, and draws what lies beneath the wheel only around its opaque core,
// in parts: the felt, the bowl, and the card that slides beneath the wheel, stretched as it moves, cut part by part
// as the whole area cuts it. Whole redraws draw around the core too, the same pixels.
TEST(SdlChangedAreaTest, ATurningTiltedWheelShowsTheSamePixelsAsWholeRedraws) {
    constexpr int FRAMES = 100;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto [reference, whole, changed] = playAroundCores<TiltedWheel>(w, h, FRAMES);
        EXPECT_EQ(reference.skewedCoreAreas, 0u);
        expectSameFrames(reference, whole);
        expectSameFrames(reference, changed);
        // The wheel's ellipse, 360 x 191 and a unit, and the ball's places past it: 9% of the window a frame, where
        // the boxes its turned corners sweep make 13%.
        EXPECT_LT(changed.redrawn, FRAMES * 0.11) << changed.redrawn;
        // Every frame, whole or in areas, the card beneath or not.
        EXPECT_GT(whole.skewedCoreAreas, static_cast<std::size_t>(FRAMES * 9 / 10));
        EXPECT_GT(changed.skewedCoreAreas, static_cast<std::size_t>(FRAMES * 9 / 10));
    }
}

// The panel over the turning wheel: frame after frame the very pixels of drawing everything beneath it (the
// reference), though what lies beneath the panel's opaque inside (and the board's, and the fill's) is drawn only
// around it, whole frames and changed areas alike, and in changed areas the wheel's own core is cut beside and
// beneath the panel's. Its see-through corners and fading edge show the card passing beneath them; the strip
// beneath it is drawn under its clip in the parts around it. The stand-in beneath the panel's inside is never
// painted. While all on the panel holds still, changed areas there leave the panel's pixels as they are.
TEST(SdlChangedAreaTest, WhatLiesBeneathAnOpaquePanelIsDrawnOnlyAroundItWithThePixelsOfDrawingEverything) {
    constexpr int FRAMES = 60;
    // At its own size, and at three quarters of the layout, where the panel is drawn from its kept stretched copy.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto [reference, whole, changed] = playAroundCores<PanelOverWheel>(w, h, FRAMES);
        EXPECT_EQ(reference.uprightCoreAreas, 0u);
        EXPECT_GT(reference.painted, 0u) << "drawing everything paints the stand-in beneath the panel";
        expectSameFrames(reference, whole);
        expectSameFrames(reference, changed);
        for (const Played* run : {&whole, &changed}) {
            EXPECT_EQ(run->painted, 0u) << "nothing beneath the panel's inside is drawn";
            EXPECT_GE(run->uprightCoreAreas, static_cast<std::size_t>(FRAMES));
        }
        EXPECT_GT(changed.skewedCoreAreas, static_cast<std::size_t>(FRAMES * 3 / 4));
        EXPECT_EQ(whole.heldCoreAreas, 0u) << "a whole redraw draws every pixel";
        EXPECT_GT(changed.heldCoreAreas, static_cast<std::size_t>(FRAMES / 4)) << "the frames where the dial holds";
    }
}

// A seat drawn from the copy of its decorations laid over one another shows, at every showing, within a level or
// three of a channel what it shows drawn alone (each decoration turned straight over the others); exactly that
// while it is the only VIP seat. (Between two showings a glow drawn alone holds still and comes from its kept
// stretch, a few levels from its sample; laid over the others it stays the sample.)
TEST(SdlChangedAreaTest, ASeatDrawnFromItsLaidOverDecorationsShowsWhatItShowsAloneWithinRounding) {
    constexpr int FRAMES = 100, W = 1280, H = 720;
    // The first seat's box, from its sparkles' reach.
    const SDL_Rect seat{240 - 108, 360 - 108, 216, 216};
    std::vector<std::vector<std::uint32_t>> alone(FRAMES);
    auto region = [&](const engine::SdlBackend::Pixels& p) {
        std::vector<std::uint32_t> out;
        for (int y = seat.y; y < seat.y + seat.h; ++y)
            for (int x = seat.x; x < seat.x + seat.w; ++x) out.push_back(p.argb[static_cast<std::size_t>(y) * W + x]);
        return out;
    };
    const auto onlyTheFirst = [](VipSeats& t) {
        for (int i = 1; i < VipSeats::SEATS; ++i)
            for (Node* d : {t.rays[i], t.glows[i], t.sparkles[i]}) d->setActive(false);
    };
    const Played first =
        play<VipSeats>(W, H, true, FRAMES, onlyTheFirst,
                       [&](int frame, const engine::SdlBackend::Pixels& p) { alone[frame] = region(p); });
    EXPECT_EQ(first.composedTurns, 0u) << "a seat alone is drawn straight";
    int beyond = 0, rounded = 0, roundedWhileAlone = 0;
    const Played all = play<VipSeats>(W, H, true, FRAMES, nullptr, [&](int frame, const engine::SdlBackend::Pixels& p) {
        if (frame % 3 != 0) return;
        const std::vector<std::uint32_t> shown = region(p);
        for (std::size_t k = 0; k < shown.size(); ++k) {
            int most = 0;
            for (int shift : {16, 8, 0})
                most = std::max(most,
                                std::abs(sdltest::channel(shown[k], shift) - sdltest::channel(alone[frame][k], shift)));
            beyond += most > 3;
            rounded += most > 0;
            roundedWhileAlone += most > 0 && frame >= 60 && frame < 75;
        }
    });
    EXPECT_GE(all.composedTurns, 1u);
    EXPECT_EQ(beyond, 0);
    EXPECT_GT(rounded, 0) << "not a vacuous match: the copy's rounding shows";
    EXPECT_EQ(roundedWhileAlone, 0) << "the only VIP seat is drawn straight";
}

}  // namespace
