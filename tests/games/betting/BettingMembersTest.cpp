// Lieng, 9K and Xi To hands against devserver: the ante 0.8 s after the deal, the turn to the seat named to act
// first, bets read against the server's totals, the fold, 9K's third card and its events named only by "N", Xi
// To's face-up choice, street and ready step, the watcher's view, the finish with its result texts and pot, and
// the packet pauses of each table.
#include <gtest/gtest.h>

#include "app/Utils.h"
#include "engine/widgets/SpriteClip.h"
#include "games/betting/BettingTestSupport.h"
#include "games/betting/GameSceneLieng.h"
#include "games/betting/GameSceneXiTo.h"
#include "table/cards/Resource.h"
#include "table/decor/BGControl.h"
#include "table/model/GameIds.h"
#include "table/seats/CharacterScript.h"

namespace {

using betting_test::BettingTest;

class BettingMembersTest : public BettingTest {
  protected:
    // What a table stands on: the shown backgrounds, each half table as "<picture> <w>x<h> at <x>,<y>", the
    // table's name place, and the dealer ("-" hidden, else its picture and whether its clip runs).
    struct Look {
        std::vector<std::string> backgrounds;
        std::vector<std::string> halves;
        engine::Vec2 nameAt;
        std::string dealer;
    };
    static Look look() {
        GameScene& s = *GameApplication::gameScene();
        Look out;
        BGControl& art = *s.controllerControl->bgControl;
        for (const auto& bg : art.node().children())
            if (bg->activeSelf()) out.backgrounds.push_back(bg->name());
        for (const char* name : {"tablehalfleft", "tablehalfright"}) {
            engine::Node& half = *art.bg_thailand->findChild(name);
            const engine::Transform& t = half.transform();
            out.halves.push_back(half.get<engine::Image>()->sprite() + " " + std::to_string(int(t.size().x)) + "x" +
                                 std::to_string(int(t.size().y)) + " at " +
                                 std::to_string(int(t.anchoredPosition().x)) + "," +
                                 std::to_string(int(t.anchoredPosition().y)));
        }
        out.nameAt = s.textGameName->node().transform().anchoredPosition();
        engine::Node& dealer = *s.playerLayer->findChild("Dealer");
        out.dealer = !dealer.activeSelf() ? "-"
                                          : dealer.get<engine::Image>()->sprite() +
                                                (dealer.get<engine::SpriteClip>()->playing() ? " playing" : " still");
        return out;
    }
};

TEST_F(BettingMembersTest, LiengAntesThenTheDealerActsAndTheFinishNamesThePoints) {
    test_support::DevServer server("betting.json");
    signIn(server, "lg3", GAME_ID_LIENG);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 3; }));
    auto g = std::dynamic_pointer_cast<GameLieng>(game());
    ASSERT_TRUE(g);
    EXPECT_TRUE(seat("minh").viewControl->countingDown()) << "the dealer's ring before the antes land";
    EXPECT_EQ(marker("minh"), "-");
    EXPECT_TRUE(connection->getpauseReceiving()) << "0.8 s for the deal";
    // Every seat antes the stake; the bets that waited behind the pause are read against it: minh raises to
    // 3,000, lan folds, the user owes 2,000 and calls.
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
    EXPECT_EQ(myBets().totalBetChip, 1000);
    EXPECT_EQ(bets("lan").totalBetChip, 1000);
    EXPECT_EQ(bets("minh").totalBetChip, 3000);
    EXPECT_EQ(marker("lg3"), "chip_green 1K");
    EXPECT_EQ(marker("minh"), "chip_red 3K");
    EXPECT_EQ(marker("lan"), "chip_black Úp");
    EXPECT_TRUE(bets("lan").isfold);
    EXPECT_EQ(g->maxTotalBetChipOfAPlayer(), 3000);
    EXPECT_EQ(banner(), "THEO " + Utils::formatCurrency(2000, true) + " ?");
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(pumpUntil([&] { return g->state() == Game::State::WAITING; }, 5000));
    EXPECT_EQ(badge(me()), "Liêng") << "the hand's name on the winner's badge";
    EXPECT_EQ(badge(seat("lan")), "") << "a folded seat shows no result";
    EXPECT_EQ(GameApplication::user().ag, 502000);
    EXPECT_EQ(tableSends(server), std::vector<std::string>{R"({"evt":"bt"})"});
}

TEST_F(BettingMembersTest, NineKDealsTheThirdCardAndReadsEventsNamedOnlyByN) {
    test_support::DevServer server("betting.json");
    signIn(server, "nk2", GAME_ID_9K);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    auto g = std::dynamic_pointer_cast<Game9K>(game());
    ASSERT_TRUE(g);
    // Two seats: the opponent at entry 3 of the nine places, its marker and fan there.
    EXPECT_EQ(g->getViewPositionOfChipBetPlayer(seat("lan")), (engine::Vec2{338, 75}));
    EXPECT_EQ(g->getViewPositionOfOtherPlayersCard(seat("lan")), (engine::Vec2{370, 120}));
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(pumpUntil([] { return me().cards.size() == 3; }));
    EXPECT_EQ(dynamic_cast<OtherPlayer&>(seat("lan")).cardsInHandList.size(), 3u);
    EXPECT_TRUE(connection->getpauseReceiving()) << "1 s for the third card";
    advance(1.05);
    // {"N":"finish"} without an evt is not a 9K event name: dropped, the hand goes on to "sbm".
    ASSERT_TRUE(pumpUntil([&] { return g->state() == Game::State::WAITING; }, 5000));
    EXPECT_EQ(badge(me()), "Xám") << "a mark of 1101 and above";
    EXPECT_EQ(GameApplication::user().ag, 501000);
}

// 9K stands in its own room on one table made of two halves, its name in the middle and the dealer behind it, who
// deals at the opening deal and rests when it is over; Lieng keeps the felt and has no dealer.
TEST_F(BettingMembersTest, NineKHasItsOwnRoomTableAndDealerWhoDeals) {
    test_support::DevServer server("betting.json");
    signIn(server, "nk2", GAME_ID_9K);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    Look dealing = look();
    EXPECT_EQ(dealing.backgrounds, (std::vector<std::string>{"bg_tienlen", "bg_thailand"}));
    EXPECT_EQ(dealing.halves, (std::vector<std::string>{"table_9k 529x560 at 0,0", "table_9k 529x560 at 0,0"}));
    EXPECT_EQ(dealing.nameAt, (engine::Vec2{0, 15}));
    EXPECT_EQ(dealing.dealer.substr(dealing.dealer.size() - 8), " playing") << dealing.dealer;
    // The right half is the left one turned about the seam: together they span the middle of the screen.
    BGControl& art = *GameApplication::gameScene()->controllerControl->bgControl;
    const engine::Rect left = art.bg_thailand->findChild("tablehalfleft")->transform().screenRect();
    const engine::Rect right = art.bg_thailand->findChild("tablehalfright")->transform().screenRect();
    EXPECT_NEAR(left.x + left.w, 640, 0.01);
    EXPECT_NEAR(right.x, 640, 0.01);
    EXPECT_NEAR(right.w, 529, 0.01);
    EXPECT_NEAR(right.y, left.y, 0.01);
    advance(2.0);
    EXPECT_EQ(look().dealer, "dealer_9k_0 still") << "at rest after the deal";
}

TEST_F(BettingMembersTest, LiengKeepsTheFeltWithoutADealer) {
    test_support::DevServer server("betting.json");
    signIn(server, "lg3", GAME_ID_LIENG);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 3; }));
    Look lieng = look();
    EXPECT_EQ(lieng.backgrounds, (std::vector<std::string>{"bg_tienlen"}));
    EXPECT_NE(lieng.nameAt, (engine::Vec2{0, 15}));
    EXPECT_EQ(lieng.dealer, "-");
}

TEST_F(BettingMembersTest, XiToTheFaceUpChoiceAStreetAFoldAndTheReadyStep) {
    test_support::DevServer server("betting.json");
    signIn(server, "xt2", GAME_ID_XITO);
    GameScene& opened = openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    auto g = std::dynamic_pointer_cast<GameXiTo>(game());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->gameInfoToString(), "12 : 1K\n[cây bài tẩy]");
    EXPECT_FALSE(opened.buttonLeaveTable->activeSelf()) << "no leaving a Xi To hand";
    EXPECT_EQ(g->getViewPositionOfChipBetPlayer(seat("lan")), (engine::Vec2{322, 78}));
    advance(0.85);
    EXPECT_EQ(banner(), "Chọn một cây bài");
    advance(2.2);
    // The user's cards lie side by side at 2.1 times their size; a tap asks to show one face up.
    const float w = static_cast<float>(CardView::WIDTH());
    EXPECT_NEAR(me().cards[0]->rectTransform()->transform().localPosition().x, -w * 2.1f / 2, 0.01f);
    ASSERT_TRUE(engine::testing::click(*me().cards[1]->rectTransform()));
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"fc", "C":14})");
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
    EXPECT_EQ(banner(), "THEO " + Utils::formatCurrency(1000, true) + " ?") << "the pick request made way";
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(pumpUntil([] { return me().cards.size() == 3; }));
    EXPECT_EQ(dynamic_cast<OtherPlayer&>(seat("lan")).cardsInHandList.size(), 3u);
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }, 3000));
    ASSERT_TRUE(click(me().fbtn_1));
    ASSERT_TRUE(pumpUntil([&] { return g->state() == Game::State::WAITING; }, 5000));
    EXPECT_EQ(GameApplication::user().ag, 498000);
    const auto sends = tableSends(server);
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[1], R"({"evt":"bt"})");
    EXPECT_EQ(sends[2], R"({"evt":"bd"})");
    // 4 s later the ready step runs: the user's ready button.
    advance(4.05);
    EXPECT_EQ(opened.gButtonState(), GameScene::GButton::Ready);
}

TEST_F(BettingMembersTest, AWatcherSeesEachSeatsCardsBetsAndFolds) {
    test_support::DevServer server("betting.json");
    signIn(server, "xt5", GAME_ID_XITO);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->players.size() == 5; }));
    auto g = betting();
    EXPECT_EQ(g->state(), Game::State::VIEWING);
    for (const char* name : {"b1", "b2", "b3", "b4"}) {
        auto& other = dynamic_cast<OtherPlayer&>(seat(name));
        EXPECT_EQ(other.cardsInHandList.size(), 3u) << name;
        EXPECT_EQ(other.cardsInHandList[0]->get<engine::Image>()->sprite(), Resource::getCardBackSprite());
        EXPECT_EQ(bets(name).totalBetChip, 3000);
        EXPECT_EQ(bets(name).isfold, std::string(name) == "b3") << name;
    }
    EXPECT_EQ(marker("b1"), "chip_green 3K");
    EXPECT_TRUE(myBets().isfold) << "the watching user has no part in the hand";
    EXPECT_EQ(g->maxTotalBetChipOfAPlayer(), 3000);
}

}  // namespace
