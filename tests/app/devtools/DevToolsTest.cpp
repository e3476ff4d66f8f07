// The developer tools of a build made with FERRO_DEV_TOOLS: the made-up table messages reach the table-message
// router on table 9275 as received ones would, and the server form records what was typed.
#include <gtest/gtest.h>

#include "app/devtools/DevToolsScene.h"
#include "app/devtools/IPCHOSEN.h"
#include "app/devtools/MyPacket.h"
#include "app/devtools/ServerChooser.h"
#include "app/session/FlowRig.h"
#include "engine/widgets/InputField.h"
#include "session/routing/TableMessageRouter.h"

namespace {

using namespace flowtest;

TEST(DevToolsTest, TheMadeUpTableMessagesReachTheTableRouterOnTheirTable) {
    FlowRig rig;
    auto connection = FlowRig::standInConnection();
    connection->gameId = 8005;
    GameApplication::setConnection(connection);
    rig.open(DevToolsScene::SCENE);

    // Declared before the subscription, so it is destroyed after it: the rows write into this list
    // through a reference.
    std::vector<JSONNode> seen;
    auto note = [&](JSONNode& m) { seen.push_back(m); };
    std::vector<MessageRow> rows;
    // All seven events share one handler that copies the message, so `seen` records the order of
    // arrival.
    for (const char* evt : {"lc", "rtable", "jtable", "ctable", "finish", "fsc", "ufsc"}) rows.push_back({evt, note});
    engine::Subscription subscription = TableMessageRouter::commonRows(rows);

    auto* tools = engine::Node::find("Tools")->get<MyPacket>();
    ASSERT_TRUE(tools);
    // The buttons are clicked in the order of the events above, so the message of button i is
    // found at seen[i]: "J" is third and its "jtable" message is seen[2]. No frame runs between
    // the clicks and the count, so the messages must arrive within the click itself.
    for (const char* button : {"Lc", "R", "J", "C", "Finish", "Fsc", "Ufsc"})
        ASSERT_TRUE(engine::testing::click(*engine::Node::find("Tools")->findChild(button))) << button;
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(connection->tableId, MyPacket::TABLE_ID);
    EXPECT_EQ(seen[0].getString("data"), "[41,3,47,17,19,14,9,6,12,13,20,26,50]");
    EXPECT_EQ(seen[1].getString("Name"), MyPacket::TEST_PLAYER);
    // "data" holds JSON as text inside the message, so it needs a second parse. The "rtable"
    // message before it carries its name directly.
    JSONParseResult player = JSONNode::parse(seen[2].getString("data"));
    ASSERT_TRUE(player);
    EXPECT_EQ(player.node().getString("N"), MyPacket::TEST_PLAYER);
    for (const char* key : {"Url", "sIP", "AG", "OV", "VIP", "isStart", "IK", "G", "Av", "FId", "GId"})
        EXPECT_TRUE(player.node().has(key)) << key;
    JSONParseResult table = JSONNode::parse(seen[3].getString("data"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table.node().getInt("Id"), MyPacket::TABLE_ID);
    EXPECT_EQ(table.node().getArray("ArrP")->size(), 1u);
    JSONParseResult results = JSONNode::parse(seen[4].getString("data"));
    ASSERT_TRUE(results && results.node().isArray());
    // The round ends with one result for each of two players, and the first has a full hand of 13
    // cards, as many as the "lc" message deals.
    ASSERT_EQ(results.node().size(), 2u);
    EXPECT_EQ(results.node().at(0)->getArray("ArrCard")->size(), 13u);
    // The log serves as evidence here: the tools write their own line once, and no line that
    // begins a network send appears.
    EXPECT_EQ(rig.lines(" +++++ send stable()").size(), 1u);
    EXPECT_TRUE(rig.lines("send: ").empty()) << "nothing goes over the network";
}

TEST(DevToolsTest, TheServerFormRecordsWhatWasTypedAndTheSwitchItsFlag) {
    FlowRig rig;
    rig.open(DevToolsScene::SCENE);
    engine::Node& form = *engine::Node::find("Server");
    engine::testing::typeText(*form.findChild("Ip/Text"), "10.0.0.7", false);
    engine::testing::typeText(*form.findChild("Ope/Text"), "502", false);
    engine::testing::typeText(*form.findChild("GameId/Text"), "8005", false);
    ASSERT_TRUE(engine::testing::click(*form.findChild("Choose")));
    // The form keeps what was typed as text, numbers included, in static fields that can be read
    // without the form.
    EXPECT_EQ(IPCHOSEN::IP, "10.0.0.7");
    EXPECT_EQ(IPCHOSEN::OPE, "502");
    EXPECT_EQ(IPCHOSEN::GAMEID, "8005");
    EXPECT_EQ(rig.lines("IP: 10.0.0.7").size(), 1u);
    // The switch is called directly instead of being clicked, and it sets a flag that belongs to
    // another class.
    form.get<ServerChooser>()->setTestEv(true);
    EXPECT_TRUE(Tester::intestEv);
    // The flag and the three fields are static and outlive the rig, so they are put back by hand
    // for the tests that follow.
    Tester::intestEv = false;
    IPCHOSEN::IP.clear(), IPCHOSEN::OPE.clear(), IPCHOSEN::GAMEID.clear();
}

}  // namespace
