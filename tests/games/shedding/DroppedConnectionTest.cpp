// A Tien Len hand that goes on when the connection drops, against devserver: the connection closes (after the
// user's third play, or in the user's own turn), the table scene opens the lost-connection dialog, its OK signs in
// again on a new connection, the service "reconnect" is answered while the table scene stays, and "rjtable"
// brings back the hand, the cards on the table (the play the user's next turn must beat) and the turn ring part
// filled with what is left of the turn. The user plays on to the finish; nothing the user held is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "app/dialogs/SDialog.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/session/SessionFlow.h"
#include "engine/Scenes.h"
#include "games/shedding/SheddingTestSupport.h"
#include "texts/Strings.h"

namespace {

using shedding_test::SheddingTest;
using table_test::TIEN_LEN;

struct DropCase {
    const char* scenario;
    bool inTurn;           // the line drops while it is the user's turn
    const char* handBack;  // the user's hand after the rejoin ("*" a lifted card)
    const char* onTable;   // the play to beat that the rejoin lays on the table
    const char* turnOf;    // whose ring the rejoin restarts
    float ringShare;       // how full that ring starts: 1 - CT / 20
};

class DroppedConnectionTest : public SheddingTest, public ::testing::WithParamInterface<DropCase> {
  protected:
    void SetUp() override {
        SheddingTest::SetUp();
        savedPort = ServerClient::defaultPort;
    }
    void TearDown() override {
        ServerClient::defaultPort = savedPort;
        if (auto* scene = SuperScene::instance(); scene && GameApplication::connection())
            GameApplication::connection()->ignoreAllEvents();
        SheddingTest::TearDown();
    }
    static SDialog* dialog() { return SuperScene::instance() ? SuperScene::instance()->dialogInstance.get() : nullptr; }
    static bool dialogShown() { return dialog() && dialog()->isShown(); }

    int savedPort = 0;
};

TEST_P(DroppedConnectionTest, TheHandComesBackAfterTheSignInAgainAndIsPlayedToItsEnd) {
    const DropCase& c = GetParam();
    test_support::DevServer server(c.scenario);
    SessionFlow flow;
    ServerClient::defaultPort = server.gamePort();
    signIn(server, "drop", TIEN_LEN);
    GameApplication::user().loginInfo = loginFor("drop", TIEN_LEN);
    GameScene& scene = openTable();
    const auto first = connection;
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 7 && myTurn(); }));
    advance(1.0);  // the deal lands

    // Play 1: the pair of threes.
    ASSERT_TRUE(tapCard(1) && tapCard(14) && click(me().fbtn_3));
    ASSERT_TRUE(pumpUntil([] { return played() == "6 19" && myTurn(); }));
    if (!c.inTurn) {
        // Play 2: the nines, suggested; everyone passes and the user leads. Play 3: the four of diamonds.
        ASSERT_TRUE(click(me().fbtn_3));
        ASSERT_TRUE(pumpUntil([] { return game()->lastCards.empty() && myTurn(); }));
        ASSERT_TRUE(tapCard(28) && click(me().fbtn_3));
        ASSERT_TRUE(waitForSends(server, 3));
    }
    const std::string heldBefore = hand();

    // The line drops; the watchdog's lost-connection dialog opens over the table.
    ASSERT_TRUE(pumpUntil([&] { return !first->isConnected(); }));
    ASSERT_TRUE(pumpUntil([] { return dialogShown(); }, 4000));
    EXPECT_EQ(dialog()->content->text(), Strings::instance()->common_network_lost_connection());
    EXPECT_TRUE(SuperScene::instance()->isTableScene());
    ASSERT_TRUE(dialog()->positive);
    ASSERT_TRUE(engine::testing::click(dialog()->positive->node()));

    // The new sign-in, the "reconnect" answered from the table scene, the rejoin.
    ASSERT_TRUE(
        pumpUntil([&] { return GameApplication::connection() && GameApplication::connection() != first; }, 4000));
    connection = GameApplication::connection();
    ASSERT_TRUE(pumpUntil(
        [&] {
            return !recorded(server, {"\"evt\":\"reconnect\"", "\"tableid\":12", "\"gameid\":8005"}).empty();
        },
        4000));
    // What comes after the rejoin (the next seats' passes) waits until the rejoined table has been looked at: on a
    // loaded machine it could otherwise arrive within the same pumps and turn the hand to the user first.
    ASSERT_TRUE(pumpUntil(
        [&] {
            if (played() != c.onTable) return false;
            connection->lockProcessing();
            return true;
        },
        4000));
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE) << "the table scene stayed";
    EXPECT_EQ(GameApplication::gameScene(), &scene);
    EXPECT_EQ(game()->state(), Game::State::PLAYING);
    advance(0.15);  // the ring comes 0.1 s after the hands
    EXPECT_EQ(hand(), c.handBack);
    if (c.inTurn) {
        EXPECT_EQ(heldBefore, c.handBack) << "what the user held before the drop, its suggestion lifted";
    }
    auto turn = game()->getPlayer(c.turnOf);
    ASSERT_TRUE(turn && turn->viewControl);
    EXPECT_TRUE(turn->viewControl->countingDown());
    EXPECT_NEAR(turn->viewControl->Circle->fillAmount(), c.ringShare, 0.03f) << "the ring shows what is left";
    for (const char* name : {"lan", "minh", "hoa"}) EXPECT_TRUE(other(name)->cardTransform) << name << "'s stack";
    EXPECT_FALSE(dialogShown());
    connection->unLockProcessing();

    if (c.inTurn) {
        // The user's own turn came back whole: buttons, the pass (not a lead), the nines lifted against the eights.
        EXPECT_TRUE(shown(me().fbtn_3));
        EXPECT_TRUE(shown(me().fbtn_1)) << "the rejoined turn must beat the table cards";
        EXPECT_TRUE(blinking(me().fbtn_3));
        ASSERT_TRUE(click(me().fbtn_3));
        ASSERT_TRUE(waitForSends(server, 2));
        EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "Arr":[ 20, 33 ]})");
        ASSERT_TRUE(pumpUntil([] { return game()->lastCards.empty() && myTurn(); }))
            << "the turn back at the user ends the trick, whatever passes the rejoin did not tell";
        ASSERT_TRUE(tapCard(28) && click(me().fbtn_3));
    } else {
        // hoa and lan pass: the user must beat the jack on the table, and the two is the answer.
        EXPECT_FALSE(shown(me().fbtn_3)) << "not the user's turn";
        ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
        EXPECT_EQ(played(), "9");
        EXPECT_TRUE(shown(me().fbtn_1)) << "no lead: the jack lies there";
        EXPECT_EQ(hand(), "40 52*");
        ASSERT_TRUE(click(me().fbtn_3));
        ASSERT_TRUE(waitForSends(server, 4));
        EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "Arr":[ 52 ]})");
        ASSERT_TRUE(pumpUntil([] { return game()->lastCards.empty() && myTurn(); }));
        ASSERT_TRUE(tapCard(40) && click(me().fbtn_3));
    }
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::WAITING; }));
    EXPECT_EQ(GameApplication::user().ag, 503000);
    EXPECT_EQ(badge(me()), "Chiến Thắng");
    // With FERRO_TABLE_TRACE set, the client's log and what devserver recorded, to read the hand from both sides.
    if (std::getenv("FERRO_TABLE_TRACE")) {
        for (const auto& line : log.all()) std::cout << "client: " << line << "\n";
        for (const auto& line : server.recordLines()) std::cout << "devserver: " << line << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, DroppedConnectionTest,
                         ::testing::Values(DropCase{"tienlen-drop.json", false, "40 52", "9", "hoa", 1 - 12.0f / 20},
                                           DropCase{"tienlen-drop-turn.json", true, "28 20* 33* 40 52", "6 19", "drop",
                                                    1 - 9.0f / 20}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.inTurn ? "InTheUsersTurn" : "AfterTheThirdPlay");
                         });

}  // namespace
