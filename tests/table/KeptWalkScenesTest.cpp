// Every developer table and the other screens that move most (the roulette's spin with its camera glides and its
// table, a table's chat, a replay), run on the manual clock as a window paces them through their deals, flights,
// showdowns and finishes: each whole walk, which takes the subtrees where nothing changed from the walk before,
// gives the list a fresh walk of the scene gives. A change that some setter failed to note at its node would leave
// a stale subtree on screen here.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/FramePacer.h"
#include "engine/Scenes.h"
#include "lobby/FlowPreview.h"
#include "support/FreshWalk.h"
#include "table/TableTestSupport.h"

namespace {

class KeptWalkScenesTest : public table_test::TableTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        FlowPreview::registerScenes();
    }
    void TearDown() override {
        engine::Scenes::load("TransitionScene");
        engine->frames(2);
        TableTest::TearDown();
    }
};

TEST_P(KeptWalkScenesTest, EveryWholeWalkGivesWhatAFreshWalkGives) {
    constexpr double SECONDS = 24;
    engine::FramePacer pacer(*engine);
    engine::Scenes::load(GetParam());
    std::uint64_t walks = engine->wholeWalks(), compared = 0, kept = 0;
    while (engine->clock().seconds() < SECONDS) {
        pacer.frame();
        if (engine->wholeWalks() == walks) continue;
        walks = engine->wholeWalks();
        kept += engine->walkMemory().keptSubtrees() > 0 ? 1 : 0;
        ++compared;
        ASSERT_EQ(engine->walkMemory().lastList(), fresh_walk::of(*engine))
            << "whole walk " << compared << " at " << engine->clock().seconds() << " s";
    }
    EXPECT_GT(compared, 1u);
    EXPECT_GT(kept, 0u) << "no walk took anything from the one before";
}

INSTANTIATE_TEST_SUITE_P(Tables, KeptWalkScenesTest, ::testing::ValuesIn(table_test::DEVELOPER_TABLES),
                         table_test::sceneTestName);
INSTANTIATE_TEST_SUITE_P(Screens, KeptWalkScenesTest,
                         ::testing::Values("preview-roulette-spin", "preview-roulette-table", "preview-table",
                                           "preview-table-chat", "preview-replay"),
                         table_test::sceneTestName);

}  // namespace
