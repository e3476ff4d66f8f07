// The table's steps for later and its packet gate against what may happen before they are due: the table scene
// goes, the model is replaced (the old one still held, or freed before the new one is made, which then often
// stands at the old one's address), every tween is cancelled. A step for later runs only on the same model; the
// gate opens whatever happened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "table/TableTestSupport.h"
#include "table/model/TableGate.h"
#include "table/model/TableTimer.h"

namespace {

using table_test::TIEN_LEN;

enum class Meanwhile { Nothing, SceneGone, ModelReplaced, ModelFreed, TweensCancelled };

struct Case {
    const char* name;
    bool withScene;
    Meanwhile meanwhile;
    // Read by the first test only; the gate must open in every case, so the second test ignores
    // it.
    bool stepRuns;
};

class TableLaterTest : public table_test::TableTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // Pending steps outlive a single test, so those left by an earlier one are dropped before
        // they can fall due during this one.
        TableTimer::dropAll();
        engine::Scenes::add("Elsewhere", [] { engine::Node::create("Elsewhere"); });
    }
    void TearDown() override {
        engine::Scenes::remove("Elsewhere");
        // The step in the first test captures that test's locals by reference, so it must not stay
        // pending once the test body has returned.
        TableTimer::dropAll();
        TableTest::TearDown();
    }

    // Returns void because the ASSERT macros need it; a failed one leaves only this method, and
    // the calling test goes on.
    void happen(Meanwhile what) {
        switch (what) {
            case Meanwhile::Nothing:
                break;
            case Meanwhile::SceneGone:
                engine::Scenes::load("Elsewhere");
                frames(2);
                break;
            case Meanwhile::ModelReplaced:
                // The application lets go of the old model while the fixture's pointer keeps it
                // alive, so the new one is certain to have another address.
                GameApplication::setGame(nullptr);
                ASSERT_TRUE(game());  // the factory makes a new one
                break;
            case Meanwhile::ModelFreed:
                // Both references must be gone before game() makes the new model, or the old one
                // would not be freed first.
                model.reset();
                GameApplication::setGame(nullptr);
                ASSERT_TRUE(game());
                break;
            case Meanwhile::TweensCancelled:
                // The cases with this event still expect the step to run and the gate to open, so
                // neither may depend on a tween surviving.
                engine::Tween::cancelAll();
                break;
        }
    }

    // A second reference beside the application's; whether it is kept or reset is what separates
    // ModelReplaced from ModelFreed.
    std::shared_ptr<Game> model;
};

TEST_P(TableLaterTest, AStepForLaterRunsOnlyOnTheSameModel) {
    const Case& c = GetParam();
    model = offlineTable(TIEN_LEN);
    if (c.withScene) openTable();
    // A raw pointer, since another shared reference would keep the model alive in the ModelFreed
    // case.
    const Game* first = model.get();
    int ran = 0;
    model->later(1.0f, [&](Game& g) {
        // This cannot catch a step run on a new model that took over the old address; the count
        // checked below does.
        EXPECT_EQ(&g, first);
        ++ran;
    });
    happen(c.meanwhile);
    engine->advance(0.9, engine::Time::FIXED_DELTA);
    EXPECT_EQ(ran, 0) << "not before its time";
    // 0.9 s and 0.2 s make 1.1 s, just past the 1 s delay. The further 2 s would expose a step
    // that repeats.
    engine->advance(0.2, engine::Time::FIXED_DELTA);
    EXPECT_EQ(ran, c.stepRuns ? 1 : 0);
    engine->advance(2, engine::Time::FIXED_DELTA);
    EXPECT_LE(ran, 1) << "once";
}

TEST_P(TableLaterTest, TheGateOpensWhateverHappenedMeanwhile) {
    const Case& c = GetParam();
    model = offlineTable(TIEN_LEN);
    if (c.withScene) openTable();
    // Checked at 2.9 s and 3.1 s, so the gate may open neither early nor late, whatever happened
    // in between. The state is read from the connection, which can still be asked after the model
    // is gone.
    TableGate::hold(3);
    EXPECT_TRUE(connection->getpauseReceiving());
    happen(c.meanwhile);
    engine->advance(2.9, engine::Time::FIXED_DELTA);
    EXPECT_TRUE(connection->getpauseReceiving()) << "still closed before its time";
    engine->advance(0.2, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(connection->getpauseReceiving());
}

// SceneGone has no counterpart without a scene, as there is none to leave. The step is expected
// only where neither the scene nor the model went away.
INSTANTIATE_TEST_SUITE_P(Meanwhile, TableLaterTest,
                         ::testing::Values(Case{"SceneNothing", true, Meanwhile::Nothing, true},
                                           Case{"SceneGone", true, Meanwhile::SceneGone, false},
                                           Case{"SceneModelReplaced", true, Meanwhile::ModelReplaced, false},
                                           Case{"SceneModelFreed", true, Meanwhile::ModelFreed, false},
                                           Case{"SceneTweensCancelled", true, Meanwhile::TweensCancelled, true},
                                           Case{"NoSceneNothing", false, Meanwhile::Nothing, true},
                                           Case{"NoSceneModelReplaced", false, Meanwhile::ModelReplaced, false},
                                           Case{"NoSceneModelFreed", false, Meanwhile::ModelFreed, false},
                                           Case{"NoSceneTweensCancelled", false, Meanwhile::TweensCancelled, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
