// The table's small decorations on the manual clock: blinking, sprite swapping, the spinner, the ring that follows
// a scrollbar and the edition's background.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "engine/Engine.h"
#include "engine/FramePacer.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Scrollbar.h"
#include "table/decor/BgControl.h"
#include "table/decor/BindCircle.h"
#include "table/decor/Blinkborder.h"
#include "table/decor/Blinking.h"
#include "table/decor/Blinking2.h"
#include "table/decor/Rotation.h"

namespace {

constexpr double FRAME = 0.01;

struct DecorationsTest : ::testing::Test {
    engine::Engine engine;
    engine::Node& node = engine::Node::create("Widget");
    engine::Image& image = node.add<engine::Image>();
    void run(double seconds) { engine.advance(seconds, FRAME); }
};

// A turn comes once more than maxTime has gone by, so a period is a frame longer than 0.5 s.
TEST_F(DecorationsTest, BlinkborderShowsAndHidesEveryHalfSecond) {
    node.add<Blinkborder>();
    engine.frames(1, FRAME);
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        run(0.52);
        shown.push_back(image.enabled());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST_F(DecorationsTest, BlinkingFadesAsItTurnsAndStopsOnlyOnceHidden) {
    EXPECT_EQ(Blinking::alphaAfter(0.51f, 0.5f), 251) << "just past the time: almost opaque";
    EXPECT_EQ(Blinking::alphaAfter(0.5f, 0.5f), 0);
    auto& blink = node.add<Blinking>();
    engine.frames(1, FRAME);
    run(0.52);
    EXPECT_FALSE(image.enabled());
    EXPECT_GT(image.colour().a, 0.9f);
    run(0.52);
    ASSERT_TRUE(image.enabled());
    blink.setBlinking(false);
    run(0.52);
    EXPECT_FALSE(image.enabled()) << "a shown image still turns once";
    run(2.0);
    EXPECT_FALSE(image.enabled()) << "then it stays hidden";
}

TEST_F(DecorationsTest, Blinking2SwapsItsSpritesAndPutsTheFirstBackWhenStopped) {
    auto& blink = node.add<Blinking2>();
    blink.s1 = "btn_green";
    blink.s2 = "btn_amber";
    engine.frames(1, FRAME);
    EXPECT_EQ(image.sprite(), "btn_green");
    run(0.26);
    EXPECT_EQ(image.sprite(), "btn_amber");
    blink.setBlinking(false);
    EXPECT_EQ(image.sprite(), "btn_green") << "at once";
    run(1.0);
    EXPECT_EQ(image.sprite(), "btn_green");
    blink.setBlinking(true);
    engine.frames(1, FRAME);
    EXPECT_EQ(image.sprite(), "btn_amber") << "after a pause the next frame swaps";
}

// A seat's sparkles as the seat view paces them: turned in the fixed steps whose draw shows them anew, ten times a
// second, and saying when that is.
struct Sparkles : engine::Behaviour {
    static constexpr double PACE = 0.1;
    void fixedUpdate() override {
        if (!engine::Engine::current().ambientDue(PACE)) return;
        engine::AmbientChange change(node());
        const auto turn = static_cast<float>(std::fmod(10 * engine::Time::timeExact(), 360.0));
        node().transform().setLocalEulerAngles({0, 0, turn});
    }
    engine::Due nextDue() const override {
        return engine::Due::stepAtRealTime(engine::Engine::current().ambientNextAt(PACE));
    }
};

// Paced as a window paces it, beside a seat's sparkles shown ten times a second: the swaps keep their beat (each
// within a fixed step of maxTime after the one before), every other one falls on a showing of the sparkles, and no
// frame runs that presents nothing (a swap is followed by a wait, as a still frame is); a restart after a pause
// still swaps at its first frame.
TEST_F(DecorationsTest, Blinking2PacedKeepsItsBeatAndSharesTheDecorationsShowings) {
    node.transform().setSize({172, 56});
    engine::Node& sparkles = engine::Node::create("Sparkles");
    sparkles.transform().setSize({80, 80});
    sparkles.transform().setAnchoredPosition({300, 0});
    sparkles.add<engine::Image>();
    sparkles.setAmbient(true);
    sparkles.add<Sparkles>();
    auto& blink = node.add<Blinking2>();
    blink.s1 = "btn_green";
    blink.s2 = "btn_green_hover";
    blink.blinking = false;
    engine::FramePacer pacer(engine);
    for (int i = 0; i < 20; ++i) pacer.frame();
    blink.setBlinking(true);
    pacer.frame();
    EXPECT_EQ(image.sprite(), "btn_green_hover") << "a restart swaps at its first frame";

    std::vector<double> swaps;
    int shared = 0;
    std::string sprite = image.sprite();
    float turn = sparkles.transform().localEulerAngles().z;
    const std::uint64_t framesFrom = pacer.frames(), shownFrom = pacer.changedFrames();
    const double start = engine.clock().seconds();
    while (engine.clock().seconds() < start + 2) {
        pacer.frame();
        const bool turned = sparkles.transform().localEulerAngles().z != turn;
        turn = sparkles.transform().localEulerAngles().z;
        if (image.sprite() == sprite) continue;
        sprite = image.sprite();
        swaps.push_back(engine.lastFrameClock());
        shared += turned;
    }
    const auto frames = pacer.frames() - framesFrom, shown = pacer.changedFrames() - shownFrom;
    EXPECT_NEAR(static_cast<double>(swaps.size()), 2 / blink.maxTime, 1);
    for (std::size_t i = 1; i < swaps.size(); ++i)
        EXPECT_NEAR(swaps[i] - swaps[i - 1], blink.maxTime, engine::Time::FIXED_DELTA + 1e-6) << i;
    EXPECT_GE(shared, static_cast<int>(swaps.size() / 2) - 1) << "swaps on a showing of the sparkles";
    EXPECT_LE(shown, 2 / Sparkles::PACE + swaps.size() / 2 + 1);
    EXPECT_LE(frames, shown + 1);
}

TEST_F(DecorationsTest, RotationTurnsTwelveStepsInTwoPointOneSixSeconds) {
    node.add<Rotation>();
    engine.frames(1, FRAME);
    run(0.18 * 3 + 0.005);
    EXPECT_NEAR(node.transform().localEulerAngles().z, -90, 0.01);
    run(0.18 * 9);
    EXPECT_NEAR(std::fmod(node.transform().localEulerAngles().z, 360.0f), 0, 0.01);
}

TEST_F(DecorationsTest, BindCircleFillsItsRingToTheScrollbarsValueInTheBlendOfItsColours) {
    auto& bar = node.add<engine::Scrollbar>();
    engine::Node& ring = node.addChild("Circle");
    auto& circle = ring.add<engine::Image>();
    auto& bind = node.add<BindCircle>();
    bind.Circle = circle;
    bind.startColour = engine::Colour(0, 0, 0, 1);
    bind.endColour = engine::Colour(1, 0.5f, 0, 1);
    bar.setValue(0.25f);
    engine.frames(1, FRAME);
    EXPECT_EQ(circle.fillMethod(), engine::FillMethod::Radial);
    EXPECT_FLOAT_EQ(circle.fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(circle.colour().r, 0.25f);
    EXPECT_FLOAT_EQ(circle.colour().g, 0.125f);
}

TEST_F(DecorationsTest, BgControlShowsTheEditionsBackground) {
    struct Case {
        GameApp edition;
        bool sb, kr;
    };
    for (const auto& c : {Case{GameApp::Sablon, true, false}, Case{GameApp::Orvane, false, false},
                          Case{GameApp::GKR, false, true}, Case{GameApp::GNX, false, false}}) {
        engine::Node& root = engine::Node::create("Backgrounds");
        auto& sb = root.addChild("bgSB");
        auto& kr = root.addChild("bgKR");
        auto& krXocDia = root.addChild("bgKR_bowl");
        auto& control = root.add<BgControl>();
        control.bgSB = sb;
        control.bgKR = kr;
        control.bgKR_bowl = krXocDia;
        control.edition = c.edition;
        engine.frames(1, FRAME);
        EXPECT_EQ(sb.activeSelf(), c.sb) << static_cast<int>(c.edition);
        EXPECT_EQ(kr.activeSelf(), c.kr) << static_cast<int>(c.edition);
        EXPECT_FALSE(krXocDia.activeSelf()) << "not the Xoc Dia lobby";
        root.destroy();
        engine.frames(1, FRAME);
    }
}

}  // namespace
