// The table message simulator of developer builds: the messages it makes go through the table router as the
// server's would, carry the keys the handlers read, and walk round the table from the seat its label names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Text.h"
#include "games/shedding/SheddingSeat.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/dev/TableMessageSimulator.h"
#include "table/model/GenericGame.h"

namespace {

using table_test::TIEN_LEN;

class TableSimulatorTest : public table_test::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        savedDebug = GameApplication::DEBUG_ON;
        GameApplication::DEBUG_ON = true;  // no server: the watchdog stays out of it
        offlineTable(TIEN_LEN, "dev", 750000);
        openTable();
        engine::Node* tools = engine::Node::find("DevTools");
        simulator = tools ? tools->get<TableMessageSimulator>() : nullptr;
        engine::Node* label = engine::Node::find("TextSelectedPlayer");
        selected = label ? label->get<engine::Text>() : nullptr;
        // What a game's own rows read of each message; the message then goes on to the generic game's rows, which
        // these stand in front of.
        auto keep = [this](JSONNode& m) {
            seen.push_back(m);
            for (const auto& row : GenericGame::rows())
                if (row.evt == m.getString("evt")) row.handler(m);
        };
        rows = TableMessageRouter::gameRows(TIEN_LEN, {{"lc", keep}, {"dc", keep}, {"finish", keep}});
    }
    void TearDown() override {
        rows.reset();
        GameApplication::DEBUG_ON = savedDebug;
        TableTest::TearDown();
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& p : game()->players) out.push_back(p->name);
        return out;
    }

    TableMessageSimulator* simulator = nullptr;
    engine::Text* selected = nullptr;
    engine::Subscription rows;
    std::vector<JSONNode> seen;
    bool savedDebug = false;
};

TEST_F(TableSimulatorTest, AMadeUpSnapshotSeatsTheUserThirdAndTurnsTheTableRoundIt) {
    ASSERT_TRUE(simulator && selected);
    simulator->sendStable(77);
    EXPECT_EQ(connection->tableId, 77);
    EXPECT_EQ(names(), (std::vector<std::string>{"tester_lan", "tester_minh", "dev", "tester_hoa"}));
    std::vector<int> views;
    for (const auto& p : game()->players) views.push_back(*game()->getViewIndexOfPlayer(*p));
    EXPECT_EQ(views, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(describe(), "WAITING G:ready | tester_lan@2Hr tester_minh@3 dev@0 tester_hoa@1 | invites:");
    EXPECT_FALSE(log.contains("10.0.0.1")) << "made-up addresses stay out of the log as well";
}

TEST_F(TableSimulatorTest, PlaysAndPassesWalkRoundTheTableFromTheLabelledSeat) {
    simulator->sendStable(1);
    // Plays and passes belong to a hand: the table deals first.
    simulator->sendLc("[ 3, 17, 30 ]");
    seen.clear();
    selected->setText("tester_hoa");  // the last seat
    simulator->sendCc();
    EXPECT_EQ(selected->text(), "tester_lan") << "after the last seat comes the first";
    const SheddingSeating* passer = SheddingSeats::of(game()->getPlayer("tester_hoa").get());
    ASSERT_TRUE(passer);
    EXPECT_TRUE(passer->boLuot);
    simulator->sendDc("[ 3, 16 ]");
    EXPECT_EQ(selected->text(), "tester_minh");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].getString("N"), "tester_lan");
    EXPECT_EQ(seen[0].getString("NN"), "tester_minh");
    ASSERT_TRUE(seen[0].getArray("Arr"));
    EXPECT_EQ(seen[0].getArray("Arr")->size(), 2u);
    selected->setText("nobody");
    simulator->sendCc();
    EXPECT_EQ(selected->text(), "") << "a label that names no seat has no next seat";
}

// The simulator's hand carries the keys the handlers read, so a hand can be dealt and finished without a server.
TEST_F(TableSimulatorTest, AHandIsDealtAndFinished) {
    simulator->sendStable(1);
    simulator->sendLc("[ 3, 17, 30 ]");
    EXPECT_EQ(game()->state(), Game::State::PLAYING);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].getArray("Arr"));
    EXPECT_EQ(seen[0].getArray("Arr")->size(), 3u);
    EXPECT_EQ(seen[0].getString("NName"), "tester_lan");
    selected->setText("dev");
    simulator->sendFinish();
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    ASSERT_EQ(seen.size(), 2u);
    auto results = JSONNode::parse(seen[1].getString("data"));
    ASSERT_TRUE(results);
    ASSERT_EQ(results.node().size(), 4u);
    for (JSONNode& r : results.node().items()) {
        const bool named = r.getString("N") == "dev";
        ASSERT_TRUE(r.getArray("ArrCard")) << r.getString("N");
        EXPECT_EQ(r.getArray("ArrCard")->size(), named ? 0u : 9u);
        EXPECT_EQ(r.getInt("V"), named ? 0 : 10);
        EXPECT_EQ(r.getInt("M") % 1000, 0);
    }
    EXPECT_EQ(GameApplication::user().sovandachoi(), 1);
}

TEST_F(TableSimulatorTest, TheOtherTableMessagesReachTheTable) {
    simulator->sendCtable(5);
    EXPECT_EQ(names(), (std::vector<std::string>{"dev"}));
    EXPECT_EQ(game()->ag_min, 6'553'500);
    selected->setText("tester_khoa");
    simulator->sendJtable();
    simulator->sendRtable();
    EXPECT_TRUE(game()->getPlayer("tester_khoa")->isReady);
    simulator->sendLtable();
    EXPECT_EQ(names(), (std::vector<std::string>{"dev"}));
    GameApplication::setGame(nullptr);
    simulator->sendVtable(6);
    EXPECT_EQ(game()->state(), Game::State::VIEWING);
    EXPECT_EQ(names(), (std::vector<std::string>{"dev", "tester_lan", "tester_minh", "tester_hoa"}));
}

}  // namespace
