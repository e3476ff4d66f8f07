// A Poker hand that goes on when the connection drops, against devserver: the line closes on the flop after the
// user's raise, the lost-connection dialog's OK signs in again, the service "reconnect" is answered and the table
// starts anew on a fresh model, and "rjtable" brings the hand back: the user's two cards, every seat's total for
// the hand and the highest of them, the folded seat, the board and the turn ring with what is left of it. The next
// bets are read against those totals: a call of the rest is a call (not a raise of the whole), and the user's turn
// owes nothing. The hand is played to its showdown.
#include <gtest/gtest.h>

#include "app/dialogs/SDialog.h"
#include "app/session/SessionFlow.h"
#include "engine/Scenes.h"
#include "games/betting/BettingTestSupport.h"
#include "games/betting/GameScenePoker.h"
#include "games/betting/RaiseOptionControl.h"
#include "texts/Strings.h"

namespace {

using betting_test::BettingTest;
using table_test::POKER;

class BettingRejoinTest : public BettingTest {
  protected:
    void SetUp() override {
        BettingTest::SetUp();
        savedPort = ServerClient::defaultPort;
    }
    void TearDown() override {
        ServerClient::defaultPort = savedPort;
        if (SuperScene::instance() && GameApplication::connection()) GameApplication::connection()->ignoreAllEvents();
        BettingTest::TearDown();
    }
    static SDialog* dialog() { return SuperScene::instance() ? SuperScene::instance()->dialogInstance.get() : nullptr; }
    static bool dialogShown() { return dialog() && dialog()->isShown(); }
    static GameScenePoker* poker() { return dynamic_cast<GameScenePoker*>(GameApplication::gameScene()); }
    static std::string codesInHand() {
        std::string out;
        for (const auto& view : me().cards) out += (out.empty() ? "" : " ") + std::to_string(view->card.encode_poker());
        return out;
    }

    int savedPort = 0;
};

TEST_F(BettingRejoinTest, APokerHandComesBackWithItsTotalsBoardAndTurnAndIsPlayedToItsShowdown) {
    test_support::DevServer server("betting-drop.json");
    SessionFlow flow;
    ServerClient::defaultPort = server.gamePort();
    signIn(server, "drop", POKER);
    GameApplication::user().loginInfo = loginFor("drop", POKER);
    openTable();
    const auto first = connection;

    // Before the flop the user calls; on the flop it raises 3,000 over the 2,000 everyone has in.
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2 && myTurn(); }));
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(waitForSends(server, 1));
    ASSERT_TRUE(pumpUntil([] { return poker() && poker()->communityCards.size() == 3 && myTurn(); }, 5000));
    ASSERT_TRUE(click(me().fbtn_3));
    RaiseOptionControl& raise = *scene()->controls.raiseOptionControl;
    for (int i = 0; i < 3; ++i) raise.increaseValue();
    ASSERT_EQ(raise.getStakeValue(), 3000);
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 2));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"bm", "M":3000})");

    // The line drops on lan's turn; the dialog's OK signs in again.
    const auto before = game();
    ASSERT_TRUE(pumpUntil([&] { return !first->isConnected(); }));
    ASSERT_TRUE(pumpUntil([] { return dialogShown(); }, 4000));
    EXPECT_EQ(dialog()->content->text(), Strings::instance()->common_network_lost_connection());
    ASSERT_TRUE(engine::testing::click(dialog()->positive->node()));
    ASSERT_TRUE(
        pumpUntil([&] { return GameApplication::connection() && GameApplication::connection() != first; }, 4000));
    connection = GameApplication::connection();

    ASSERT_TRUE(pumpUntil(
        [&] {
            return !recorded(server, {"\"evt\":\"reconnect\"", "\"tableid\":12", "\"gameid\":8008"}).empty();
        },
        4000));

    // The table starts anew and the rejoin fills it; what follows waits until it has been looked at.
    ASSERT_TRUE(pumpUntil(
        [&] {
            auto g = betting();
            if (!g || g == before || !g->thisPlayer || me().cards.size() != 2 || !poker() ||
                poker()->communityCards.size() != 3)
                return false;
            connection->lockProcessing();
            return true;
        },
        5000))
        << [&] {
               std::string out = "scene " + engine::Scenes::current() + ", model " + (betting() ? "yes" : "no") +
                                 (betting() == before ? " (the old one)" : "") + "\n";
               for (const auto& line : log.all()) out += "client: " + line + "\n";
               return out;
           }();
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE);
    auto g = betting();
    EXPECT_NE(g, before) << "the table started anew on a fresh model";
    EXPECT_EQ(g->state(), Game::State::PLAYING);
    EXPECT_EQ(codesInHand(), "1 27") << "the user's own cards";
    EXPECT_EQ(bets("lan").totalBetChip, 2000);
    EXPECT_EQ(myBets().totalBetChip, 5000);
    EXPECT_EQ(bets("minh").totalBetChip, 5000);
    EXPECT_EQ(bets("hoa").totalBetChip, 0);
    EXPECT_EQ(g->maxTotalBetChipOfAPlayer(), 5000) << "the highest total";
    EXPECT_TRUE(bets("hoa").isfold);
    EXPECT_FALSE(bets("lan").isfold);
    EXPECT_EQ(marker("minh").substr(marker("minh").find(' ') + 1), "5K") << "the total on the seat's marker";
    advance(0.15);  // the ring comes 0.1 s after the hand
    ASSERT_TRUE(seat("lan").viewControl);
    EXPECT_TRUE(seat("lan").viewControl->countingDown());
    EXPECT_NEAR(seat("lan").viewControl->Circle->fillAmount(), 1 - 12.0f / 20, 0.03f) << "the ring shows what is left";
    EXPECT_FALSE(dialogShown());
    connection->unLockProcessing();

    // lan puts in the 3,000 it owes: a call, read against its restored 2,000. Then the turn card, and the user's
    // turn owes nothing.
    std::string lanBet;
    ASSERT_TRUE(pumpUntil(
        [&] {
            if (bets("lan").totalBetChip == 5000 && lanBet.empty()) lanBet = marker("lan");
            return myTurn();
        },
        5000));
    EXPECT_EQ(lanBet, "chip_green 5K") << "a call of the rest, on the marker that showed its 2,000";
    EXPECT_EQ(g->maxTotalBetChipOfAPlayer(), 5000);
    EXPECT_EQ(banner(), "THEO hay CƯỢC ?") << "nothing owed";
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(waitForSends(server, 3));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"bt"})");

    ASSERT_TRUE(pumpUntil([&] { return g->state() == Game::State::WAITING; }, 8000));
    EXPECT_EQ(badge(me()), "Chiến Thắng");
    EXPECT_EQ(GameApplication::user().ag, 510000);
    EXPECT_EQ(poker()->communityCards.size(), 5u);
}

}  // namespace
