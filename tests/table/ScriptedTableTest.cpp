// The scripted developer table: the offline table of the script's game for its user, the steps played in order
// once the table scene has started (each after its wait, its message through the table router, then its action),
// and everything it set up put back when it goes, the game clock a step stopped included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/ScriptedTable.h"

namespace {

constexpr const char* SCENE = "test-scripted-table";
constexpr const char* USER = "Kim Ngân";

class ScriptedTableTest : public table_test::TableTest {
  protected:
    void TearDown() override {
        engine::Scenes::remove(SCENE);
        TableTest::TearDown();
    }
    void run(double seconds) {
        engine->frames(static_cast<int>(seconds / engine::Time::FIXED_DELTA), engine::Time::FIXED_DELTA);
    }
    std::vector<std::string> done;
};

TEST_F(ScriptedTableTest, PlaysItsStepsInTimeAndPutsBackWhatItSetUp) {
    GameApplication::user().updateData(7, 100, "someone else", 0);
    const auto before = ServerClient::create();
    GameApplication::setConnection(before);
    ScriptedTable::registerScene(SCENE, [this] {
        return DemoScript{GAME_ID_TIENLEN,
                          USER,
                          {{0, DemoMessages::snapshot(12, 5000, {{USER, 1'250'000, 1}, {"Lan Anh", 3'400'000, 2}}),
                            [this] { done.push_back("seated"); }},
                           {0.5f, "", [this] { done.push_back("later"); }},
                           {0.5f, "", ScriptedTable::hold}}};
    });

    engine::Scenes::load(SCENE);
    run(0.2);
    ASSERT_TRUE(GameApplication::gameScene());
    EXPECT_EQ(GameApplication::user().name, USER);
    ASSERT_TRUE(GameApplication::connection());
    EXPECT_EQ(GameApplication::connection()->gameId, GAME_ID_TIENLEN);
    EXPECT_EQ(done, std::vector<std::string>{"seated"});
    ASSERT_TRUE(Game::current());
    EXPECT_TRUE(Game::current()->getPlayer("Lan Anh")) << "the snapshot went through the table router";

    run(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"seated", "later"}));
    EXPECT_EQ(engine->timeScale(), 1);
    run(0.5);
    EXPECT_EQ(engine->timeScale(), 0) << "the last step holds the picture";

    engine::Scenes::load("TransitionScene");
    engine->frames(2, engine::Time::FIXED_DELTA);
    EXPECT_EQ(engine->timeScale(), 1);
    EXPECT_EQ(GameApplication::user().name, "someone else");
    EXPECT_EQ(GameApplication::connection(), before);
}

}  // namespace
