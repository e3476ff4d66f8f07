// Every developer table, paced as a window paces it on the manual clock, from the moment a window is measured
// (dealt and settled, 16 s in) and for half a minute more: each frame it runs presents something new (a still
// table wakes for its decorations' showings, a blink's swaps and the connectivity watch's looks once a second,
// not to find nothing changed), and no no-internet dialog comes over it (nothing answers here but the probes).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/scene/SuperScene.h"
#include "engine/FramePacer.h"
#include "engine/Scenes.h"
#include "table/TableTestSupport.h"

namespace {

class RestingScenesTest : public table_test::TableTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        engine::Scenes::load("TransitionScene");
        engine->frames(2);
        TableTest::TearDown();
    }
};

TEST_P(RestingScenesTest, WakesOnlyToShowSomethingNewAndShowsNoNoInternetDialog) {
    constexpr double SETTLED = 16, SECONDS = 30;
    // The watchdog's look at the network once a second, which draws nothing.
    constexpr double LOOKS_A_SECOND = 1.2;
    engine::FramePacer pacer(*engine);
    engine::Scenes::load(GetParam());
    while (engine->clock().seconds() < SETTLED) pacer.frame();
    const std::uint64_t frames = pacer.frames(), shown = pacer.changedFrames();
    while (engine->clock().seconds() < SETTLED + SECONDS) pacer.frame();
    EXPECT_LE(pacer.frames() - frames, pacer.changedFrames() - shown + LOOKS_A_SECOND * SECONDS)
        << pacer.changedFrames() - shown << " shown";
    ASSERT_NE(SuperScene::instance(), nullptr);
    EXPECT_FALSE(SuperScene::instance()->showLostInternetConnection());
}

INSTANTIATE_TEST_SUITE_P(Tables, RestingScenesTest, ::testing::ValuesIn(table_test::DEVELOPER_TABLES),
                         table_test::sceneTestName);

}  // namespace
