// The table model's own rules: which seat table a table of n seats stands on, view indexes, seats made once and
// removed, the 64-bit minimum gold, a hand's end, hand-type names, leaving, and the kick the interface allows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/dialogs/SDialog.h"
#include "app/session/SessionPacketHandlers.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/GameType.h"
#include "session/routing/TableMessageRouter.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"
#include "table/model/GenericGame.h"
#include "table/scene/GameNotification.h"
#include "table/seats/OtherPlayer.h"

namespace {

using table_test::TIEN_LEN;

class GameModelTest : public table_test::TableTest {
  protected:
    std::shared_ptr<Game> model(int gameId) { return offlineTable(gameId); }
    static void seat(Game& g, const std::string& name, int ag = 1000, int vip = 0) {
        g.addPlayer(name, ag, 0, vip, false, 0, "", "10.0.0.1");
    }
    static std::vector<std::string> names(const Game& g) {
        std::vector<std::string> out;
        for (const auto& p : g.players) out.push_back(p->name);
        return out;
    }
};

TEST_F(GameModelTest, TheSeatTablesFollowTheNumberOfSeatsAndTheGamesLargestTable) {
    struct Case {
        int gameId;
        int seats;
        std::size_t positions;  // the table the views stand on
        std::size_t layout;     // the table of the invite buttons and view indexes
    };
    const Case cases[] = {
        {TIEN_LEN, 1, 2, 2},      {TIEN_LEN, 2, 2, 4},      {TIEN_LEN, 3, 4, 4},        {TIEN_LEN, 4, 4, 4},
        {GAME_ID_SAM, 4, 5, 5},   {GAME_ID_XITO, 4, 5, 5},  {GAME_ID_SAM, 5, 5, 5},     {GAME_ID_POKER, 4, 5, 5},
        {GAME_ID_POKER, 5, 9, 9}, {GAME_ID_POKER, 6, 9, 9}, {GameType::DUMMY, 1, 4, 4}, {GameType::DUMMY, 2, 4, 4},
        {TIEN_LEN, 6, 9, 9},
    };
    for (const auto& c : cases) {
        auto g = model(c.gameId);
        for (int i = 0; i < c.seats; ++i) seat(*g, "p" + std::to_string(i));
        EXPECT_EQ(g->positionTable().size(), c.positions) << c.gameId << " with " << c.seats;
        EXPECT_EQ(g->layoutTable().size(), c.layout) << c.gameId << " with " << c.seats;
    }
}

TEST_F(GameModelTest, ViewIndexesCountFromTheUsersSeat) {
    struct Case {
        int gameId;
        std::vector<std::string> seats;
        std::vector<int> views;
    };
    const Case cases[] = {
        {TIEN_LEN, {"a", "b", "me", "c"}, {2, 3, 0, 1}},
        {TIEN_LEN, {"a", "me"}, {2, 0}},         // the opponent of two sits at the top
        {GameType::DUMMY, {"a", "me"}, {3, 0}},  // but not at Dummy
        {TIEN_LEN, {"a", "b", "c"}, {0, 1, 2}},  // no seat of the user: server order
        {GAME_ID_POKER, {"a", "b", "c", "d", "e", "me"}, {4, 5, 6, 7, 8, 0}},
    };
    for (const auto& c : cases) {
        auto g = model(c.gameId);
        for (const auto& name : c.seats) seat(*g, name);
        std::vector<int> views;
        for (const auto& p : g->players) views.push_back(g->getViewIndexOfPlayer(*p).value_or(-1));
        EXPECT_EQ(views, c.views) << c.gameId << " " << c.seats.size();
    }
    // The opponent of two stands at the second place of the two-seat table while its view index is 2.
    auto g = model(TIEN_LEN);
    seat(*g, "me");
    seat(*g, "a");
    EXPECT_EQ(*g->getViewPositionOfPlayer(*g->players[1]), g->POS2()[1]);
}

// A server that seats more players than the game's largest table has places for: the extra seats get no place
// (the index is checked, not used past the table).
TEST_F(GameModelTest, SeatsPastTheLargestTableHaveNoPlace) {
    auto g = model(GAME_ID_POKER);
    for (int i = 0; i < 11; ++i) seat(*g, "p" + std::to_string(i));
    EXPECT_TRUE(g->getViewPositionOfPlayer(*g->players[8]));
    EXPECT_FALSE(g->getViewPositionOfPlayer(*g->players[9]));
    EXPECT_FALSE(g->getViewIndexOfPlayer(*g->players[10]));
    g->updateAllPlayersViewPosition(false);  // no place, no fault
}

TEST_F(GameModelTest, ASeatIsMadeOnceAndOnlyAnotherPlayersSeatIsRemoved) {
    auto g = model(TIEN_LEN);
    auto first = g->addPlayer("lan", 100, 0, 1, false, 0, "", "1.2.3.4");
    EXPECT_EQ(g->addPlayer("lan", 999, 9, 9, true, 9, "x", "5.6.7.8"), first);
    EXPECT_EQ(first->ag, 100) << "the other arguments are ignored";
    seat(*g, "me");
    ASSERT_TRUE(g->thisPlayer);
    EXPECT_EQ(g->thisPlayer->name, "me");
    g->removePlayer("me");
    g->removePlayer("nobody");
    EXPECT_EQ(names(*g), (std::vector<std::string>{"lan", "me"}));
    g->setHostPlayer(first);
    g->removePlayer("lan");
    EXPECT_EQ(names(*g), (std::vector<std::string>{"me"}));
    EXPECT_FALSE(g->hostPlayer()) << "a host who left is no longer the host";
}

// The seat before another, round the table; a watching user's own seat is passed over, and a user watching alone
// has no previous seat (the walk goes once round, no further).
TEST_F(GameModelTest, ThePreviousSeatIsFoundInOneWalkRoundTheTable) {
    struct Case {
        std::vector<std::string> seats;
        Game::State state;
        std::string from;
        std::string previous;  // empty: none
    };
    const Case cases[] = {
        {{"a", "b", "me"}, Game::State::WAITING, "a", "me"},
        {{"a", "b", "me"}, Game::State::VIEWING, "a", "b"},
        {{"a", "b", "me"}, Game::State::PLAYING, "b", "a"},
        {{"me", "a"}, Game::State::VIEWING, "a", "a"},
        {{"me"}, Game::State::VIEWING, "me", ""},
        {{"me"}, Game::State::WAITING, "me", "me"},
        {{"a"}, Game::State::VIEWING, "a", "a"},
    };
    for (const auto& c : cases) {
        auto g = model(TIEN_LEN);
        for (const auto& name : c.seats) seat(*g, name);
        g->setState(c.state);
        auto previous = g->getPlayer(c.from)->getPreviousPlayer();
        EXPECT_EQ(previous ? previous->name : "", c.previous) << c.from << " of " << c.seats.size();
    }
    auto g = model(TIEN_LEN);
    auto outside = std::make_shared<OtherPlayer>("gone", 0, 0, 0, false, 0, "", "");
    EXPECT_FALSE(outside->getPreviousPlayer()) << "a seat no longer at the table";
}

TEST_F(GameModelTest, TheMinimumGoldIsTakenIn64BitsAndClamped) {
    auto g = model(TIEN_LEN);
    struct Case {
        int stake, factor, minimum;
    };
    for (const auto& c : {Case{1000, 10, 10000}, Case{INT_MAX, 10, INT_MAX}, Case{-5, INT_MAX, INT_MIN},
                          Case{65535, 65536, INT_MAX}, Case{100, 0, 0}}) {
        g->setGameConfig("t", c.stake, 1, 0, c.factor, 0);
        EXPECT_EQ(g->ag_min, c.minimum) << c.stake << " x " << c.factor;
    }
}

TEST_F(GameModelTest, HandTypesAreNamedFromOneToNine) {
    auto g = model(TIEN_LEN);
    EXPECT_EQ(g->convertResult(0), "");
    EXPECT_EQ(g->convertResult(10), "");
    EXPECT_EQ(g->convertResult(1), "Mậu");
    EXPECT_EQ(g->convertResult(4), "Xám");
    EXPECT_EQ(g->convertResult(9), "Thùng Phá Sảnh");
    EXPECT_EQ(model(GAME_ID_LIENG)->convertResult(4), "Sáp");
    // Lieng's own name of three of a kind comes from its catalogue row; every other table says the common one.
    for (int id : GameCatalogue::TABLE_IDS)
        EXPECT_EQ(model(id)->convertResult(4), id == GAME_ID_LIENG ? "Sáp" : "Xám") << id;
}

TEST_F(GameModelTest, TheInformationLineNamesTableAndStake) {
    auto g = model(TIEN_LEN);
    g->setGameConfig("t", 25000, 17, 0, 10, 0);
    EXPECT_EQ(g->gameInfoToString(), "Bàn: 17\nCược: 25K");
    auto k9 = model(GAME_ID_9K);
    k9->setGameConfig("t", 500, 3, 0, 10, 0);
    EXPECT_EQ(k9->gameInfoToString(), "Bàn: 3 Cược: 500");
}

// The snapshot replaces the seat list: a seat it no longer lists leaves with its view, and the user's seat goes
// when the user is not in it.
TEST_F(GameModelTest, ASnapshotThatDropsASeatTakesItsViewAway) {
    test_support::DevServer server("tables.json");
    signIn(server, "create4", TIEN_LEN);
    openTable();
    connection->lockProcessing();  // the session's own messages wait
    auto g = game();
    for (const char* name : {"me2", "lan", "create4"}) g->addPlayer(name, 1, 0, 0, false, 0, "", "");
    frames(1);
    engine::Ref<engine::Node> lanView = g->getPlayer("lan")->rectTransform;
    ASSERT_TRUE(lanView);
    TableMessageRouter::inject(TIEN_LEN, R"({"evt":"stable","data":"{\"Id\":4,\"ArrP\":[{\"N\":\"me2\"}]}"})");
    frames(1);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"me2"}));
    EXPECT_FALSE(lanView) << "the view went with its seat";
    EXPECT_FALSE(g->thisPlayer);
    EXPECT_EQ(g->hostPlayer()->name, "me2");
}

// The second counted hand of a user without VIP level asks for the first level; a watched hand counts nothing.
TEST_F(GameModelTest, TheSecondCountedHandOfALevelZeroUserAsksForLevelOne) {
    test_support::DevServer server("tables.json");
    signIn(server, "rejoin4", TIEN_LEN);
    GameApplication::user().vip = 0;
    openTable();
    ASSERT_TRUE(nextPacket());  // rjtable
    connection->lockProcessing();
    auto g = game();
    g->setState(Game::State::VIEWING);
    g->finishThisGame(JSONNode::array());
    EXPECT_EQ(GameApplication::user().sovandachoi(), 0);
    g->setState(Game::State::PLAYING);
    g->finishThisGame(JSONNode::array());
    EXPECT_EQ(GameApplication::user().sovandachoi(), 1);
    g->setState(Game::State::PLAYING);
    g->finishThisGame(JSONNode::array());
    EXPECT_EQ(GameApplication::user().sovandachoi(), 2);
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return recorded(server, {R"("evt":"uvip")", R"("vip":1)"}).size() == 1;
    }));
    // The host stays ready; every other seat waits to be ready again, redrawn a second later.
    for (const auto& p : g->players) EXPECT_EQ(p->isReady, p == g->hostPlayer()) << p->name;
}

class LeavingTest : public GameModelTest {
  protected:
    // The user at a table with `gold` against a minimum of 10,000, in the table scene.
    void sitWith(int gold) {
        server = std::make_unique<test_support::DevServer>("tables.json");
        signIn(*server, "create4", TIEN_LEN);
        scene = &openTable();
        ASSERT_TRUE(nextPacket());     // ctable: stake 1000, minimum 10000
        connection->lockProcessing();  // the rest of the session waits
        game()->thisPlayer->ag = gold;
        engine::Scenes::add(GameApplication::LOBBYSCENE, [] { engine::Node::create("Lobby"); });
        engine::Scenes::add(GameApplication::HOMESCENE, [] { engine::Node::create("Home"); });
    }
    void TearDown() override {
        engine::Scenes::remove(GameApplication::LOBBYSCENE);
        engine::Scenes::remove(GameApplication::HOMESCENE);
        Game::showInviteFriendOnStart = Game::showBuyGoldOnStart = false;
        GameModelTest::TearDown();
    }
    std::string sceneNow() {
        frames(2);
        return engine::Scenes::current();
    }
    SDialog* dialog() { return scene->dialogInstance.get(); }

    std::unique_ptr<test_support::DevServer> server;
    GameScene* scene = nullptr;
};

TEST_F(LeavingTest, EnoughGoldGoesStraightToTheLobby) {
    sitWith(10000);
    // The server's answer to the leave request, as the shell hands it to the table.
    game::io::protocol::LeaveResponsePacket answer(12, game::io::protocol::Enums::ResponseStatus::OK, 0);
    SessionPacketHandlers::handleLeaveResponsePacket(*connection, answer);
    EXPECT_TRUE(game()->players.empty());
    EXPECT_EQ(sceneNow(), GameApplication::LOBBYSCENE);
}

struct ShortOfGoldCase {
    const char* button;
    const char* scene;
    bool invite, buyGold;
};

class ShortOfGold : public LeavingTest, public ::testing::WithParamInterface<ShortOfGoldCase> {};

TEST_P(ShortOfGold, OffersTheLobbyFriendsOrTopUp) {
    const auto& c = GetParam();
    sitWith(9999);
    game()->leaveTable();
    ASSERT_TRUE(dialog() && dialog()->isShown());
    EXPECT_NE(dialog()->content->text().find("không còn đủ"), std::string::npos);
    engine::Node* button = dialog()->node().findChild(c.button);
    ASSERT_TRUE(button && button->get<engine::Button>());
    button->get<engine::Button>()->invoke();
    EXPECT_EQ(sceneNow(), c.scene);
    EXPECT_EQ(Game::showInviteFriendOnStart, c.invite);
    EXPECT_EQ(Game::showBuyGoldOnStart, c.buyGold);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShortOfGold,
                         ::testing::Values(ShortOfGoldCase{"Panel/Negative", "LobbyScene", false, false},
                                           ShortOfGoldCase{"Panel/Neutral", "HomeScene", true, false},
                                           ShortOfGoldCase{"Panel/Positive", "LobbyScene", false, true},
                                           ShortOfGoldCase{"Panel/Close", "LobbyScene", false, false}),
                         [](const auto& info) { return std::string(info.param.button).substr(6); });

// The shell may drop the model while its dialog or a delayed step is still out: they then do nothing.
TEST_F(LeavingTest, WhatComesAfterTheModelWasDroppedLeavesTheSceneAlone) {
    sitWith(9999);
    game()->leaveTable();
    game()->finishThisGame(JSONNode::array());  // a redraw a second later
    GameApplication::setGame(nullptr);
    engine::Node* negative = dialog()->node().findChild("Panel/Negative");
    ASSERT_TRUE(negative);
    negative->get<engine::Button>()->invoke();
    engine->advance(1.5, engine::Time::FIXED_DELTA);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE);
}

TEST_F(LeavingTest, AShowingNoticeHoldsTheLobbyUntilItClosesOrThreeSecondsPass) {
    sitWith(50000);
    GameNotification& notice = *scene->controllerControl->gameNotification;
    notice.showNotification("Bàn sắp đóng");
    game()->leaveTable();
    engine->advance(2.9, engine::Time::FIXED_DELTA);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE);
    engine->advance(0.2, engine::Time::FIXED_DELTA);
    EXPECT_EQ(sceneNow(), GameApplication::LOBBYSCENE);
}

// The server accepted the leave: whatever the notice on screen does meanwhile (it goes by itself, another notice
// takes its place, the table takes it away), the user is in the lobby at most three seconds later.
struct NoticeCase {
    const char* name;
    double shownBefore;  // how long the notice has shown when the answer comes
    void (*meanwhile)(GameNotification&);
};

class LeaveOverNotice : public LeavingTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(LeaveOverNotice, AnAcceptedLeaveLeavesWhateverTheNoticeDoesMeanwhile) {
    const NoticeCase& c = GetParam();
    sitWith(50000);
    GameNotification& notice = *scene->controllerControl->gameNotification;
    notice.showNotificationAutoDismiss("Bạn sẽ rời bàn khi ván kết thúc.");
    engine->advance(c.shownBefore, engine::Time::FIXED_DELTA);
    ASSERT_TRUE(notice.isShowing());
    game::io::protocol::LeaveResponsePacket answer(12, game::io::protocol::Enums::ResponseStatus::OK, 0);
    SessionPacketHandlers::handleLeaveResponsePacket(*connection, answer);
    engine->advance(0.5, engine::Time::FIXED_DELTA);
    c.meanwhile(notice);
    engine->advance(Game::LEAVE_NOTICE_WAIT, engine::Time::FIXED_DELTA);
    EXPECT_EQ(sceneNow(), GameApplication::LOBBYSCENE);
}

INSTANTIATE_TEST_SUITE_P(
    Notices, LeaveOverNotice,
    ::testing::Values(NoticeCase{"ItStays", 0, [](GameNotification&) {}},
                      NoticeCase{"ItGoesByItself", GameNotification::AUTO_DISMISS - 1, [](GameNotification&) {}},
                      NoticeCase{
                          "AnotherComes", 1,
                          [](GameNotification& n) { n.showNotificationAutoDismiss("Bạn không có phỏm để hạ."); }},
                      NoticeCase{"TheTableTakesItAway", 0, [](GameNotification& n) { n.dismiss(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeavingTest, ClosingTheNoticeGoesToTheLobbyAtOnce) {
    sitWith(50000);
    GameNotification& notice = *scene->controllerControl->gameNotification;
    notice.showNotification("Bàn sắp đóng");
    game()->leaveTable();
    ASSERT_TRUE(notice.close);
    notice.close->invoke();
    EXPECT_TRUE(log.contains("Call OnDismiss"));
    EXPECT_EQ(sceneNow(), GameApplication::LOBBYSCENE);
}

// The interface's kick rule; the server has the last word (a refusal: TableChatTest).
TEST_F(GameModelTest, TheKickTheInterfaceAllows) {
    test_support::DevServer server("tables.json");
    signIn(server, "create4", TIEN_LEN);
    GameScene& scene = openTable();
    ASSERT_TRUE(nextPacket());  // ctable: the user hosts
    connection->lockProcessing();
    auto g = game();
    struct Case {
        int userGold, userVip, targetGold, targetVip;
        Game::State state;
        bool host;
        Game::Kick result;
    };
    const Case cases[] = {
        {2000, 1, 1000, 1, Game::State::WAITING, true, Game::Kick::Asked},
        {1999, 1, 1000, 1, Game::State::WAITING, true, Game::Kick::Denied},
        {10, 2, 1'000'000, 1, Game::State::WAITING, true, Game::Kick::Asked},
        {INT_MAX, 1, 1'500'000'000, 1, Game::State::WAITING, true, Game::Kick::Denied},  // twice the gold, in 64 bits
        {5000, 3, 10, 1, Game::State::WAITING, false, Game::Kick::NotHost},
        {5000, 3, 10, 1, Game::State::PLAYING, true, Game::Kick::NotBetweenHands},
    };
    for (const auto& c : cases) {
        g->addPlayer("minh", c.targetGold, 0, c.targetVip, false, 0, "", "");
        auto target = g->getPlayer("minh");
        target->ag = c.targetGold;
        target->vip = c.targetVip;
        g->thisPlayer->ag = c.userGold;
        g->thisPlayer->vip = c.userVip;
        g->setState(c.state);
        g->setHostPlayer(c.host ? std::shared_ptr<Player>(g->thisPlayer) : target);
        EXPECT_EQ(g->requestKick("minh"), c.result) << c.userGold << " " << c.targetGold;
    }
    g->setState(Game::State::WAITING);
    EXPECT_EQ(g->requestKick("nobody"), Game::Kick::NoSuchSeat);
    ASSERT_TRUE(scene.dialogInstance);
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return recorded(server, {R"("evt":"ktable")", R"("Name":"minh")"}).size() == 2;
    }));
}

}  // namespace
