// The table scene: its bootstrap by game id, the seat views, the leave button, the invitation box and the card
// layers, driven through the scene as the user and the server would.
#include <gtest/gtest.h>

#include <string>

#include "app/session/SessionFlow.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/control/GameSceneControl.h"
#include "table/model/GameIds.h"
#include "table/scene/GameNotification.h"
#include "table/scene/GameSceneStart.h"
#include "table/scene/InvitePlayerBoxControl.h"

namespace {

using table_test::TIEN_LEN;

// Starts its table tests from one known state: a signed-in user at a table of their own, after
// which the tests call the model and the scene directly.
class GameSceneTest : public table_test::TableTest {
  protected:
    // Signs in before opening the scene, because a table scene without a connection goes to the
    // login scene. A missing table packet throws, since a fatal gtest assertion cannot be used in
    // a function that returns a value.
    GameScene& sitAtCreatedTable(test_support::DevServer& server) {
        signIn(server, "create4", TIEN_LEN);
        GameScene& scene = openTable();
        if (!nextPacket()) throw std::runtime_error("no ctable");  // the user's table of 1,000, number 12
        // Locked after the table packet, not before it, so the table already exists when the tests
        // take over.
        connection->lockProcessing();
        return scene;
    }
};

// A scene class of its own for one game; the others get the plain table scene.
class MarkedScene : public GameScene {};

TEST_F(GameSceneTest, TheSceneClassAndTitleFollowTheGameId) {
    GameSceneStart::registerSceneClass(GAME_ID_SAM,
                                       [](engine::Node& root) -> GameScene& { return root.add<MarkedScene>(); });
    struct Case {
        int gameId;
        // Whether the scene must be of the class registered below.
        bool marked;
        const char* title;  // null: hidden
    };
    // A null title expects an inactive title node, while the empty one of 8002 expects an active
    // node without text. 8002 is also the one case that must get no game model.
    for (const auto& c : {Case{GAME_ID_SAM, true, "Sâm Lốc"}, Case{TIEN_LEN, false, "Tiến Lên"},
                          Case{GameType::XOCDIA, false, nullptr}, Case{8002, false, ""}}) {
        offlineTable(c.gameId);
        GameScene& scene = openTable();
        // The cast gives null for a plain GameScene, so a single comparison checks both the
        // registered game and the others.
        EXPECT_EQ(dynamic_cast<MarkedScene*>(&scene) != nullptr, c.marked) << c.gameId;
        ASSERT_TRUE(scene.textGameName);
        EXPECT_EQ(scene.textGameName->node().activeSelf(), c.title != nullptr) << c.gameId;
        if (c.title) {
            EXPECT_EQ(scene.textGameName->text(), c.title) << c.gameId;
        }
        EXPECT_EQ(static_cast<bool>(scene.game), c.gameId != 8002) << "no model for " << c.gameId;
        // Leaves the table so that the next case opens a new scene for its own id. The frame lets
        // the load happen.
        engine::Scenes::load("TransitionScene");
        frames(1);
    }
    // The registration is not tied to a scene, so it is taken back here before other tests open
    // tables.
    GameSceneStart::registerSceneClass(GAME_ID_SAM, nullptr);
}

TEST_F(GameSceneTest, WithoutASignedInUserTheSceneGoesBackToTheLoginScene) {
    GameApplication::setConnection(nullptr);
    engine::Scenes::load(GameApplication::GAMESCENE);
    // Enough frames for two loads in turn: the table scene asked for above, then the login scene
    // it gives way to.
    frames(3);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
    EXPECT_FALSE(GameApplication::gameScene());
}

TEST_F(GameSceneTest, SeatViewsAreMadeOnceAndSlideToTheirPlaces) {
    test_support::DevServer server("tables.json");
    GameScene& scene = sitAtCreatedTable(server);
    auto g = game();
    g->addPlayer("lan", 1000, 0, 0, false, 0, "", "");
    // Counted after lan has sat down, so the repeated call below finds views for the seats already
    // taken.
    const std::size_t views = scene.playerLayer->childCount();
    scene.initializeViewOfPlayers();
    EXPECT_EQ(scene.playerLayer->childCount(), views) << "a seat with a view gets no second one";
    g->addPlayer("minh", 1000, 0, 0, false, 0, "", "");
    auto lan = g->getPlayer("lan");
    const engine::Vec2 before = lan->rectTransform->transform().anchoredPosition();
    // With true the views slide: after five frames lan is still short of the target, and after
    // MOVE_SECONDS more it is there.
    g->updateAllPlayersViewPosition(true);
    const engine::Vec2 target = *g->getViewPositionOfPlayer(*lan);
    ASSERT_NE(before.x, target.x) << "two seats had lan on top, three put it on the right";
    frames(5);
    const engine::Vec2 midway = lan->rectTransform->transform().anchoredPosition();
    EXPECT_NE(midway.x, target.x);
    engine->advance(Player::MOVE_SECONDS, engine::Time::FIXED_DELTA);
    EXPECT_FLOAT_EQ(lan->rectTransform->transform().anchoredPosition().x, target.x);
    // The user's name and gold, as the plate shows them.
    auto& me = *g->thisPlayer;
    EXPECT_EQ(me.text_name->text(), "create4");
    EXPECT_EQ(me.viewControl->ag->text(), "$500,000");
}

TEST_F(GameSceneTest, NamesAreShownAsWrittenNotAsMarkup) {
    test_support::DevServer server("tables.json");
    sitAtCreatedTable(server);
    auto seat = game()->addPlayer("<color=#ff0000>admin</color>", 1, 0, 0, false, 0, "", "");
    // Read as markup, the colour tags would be gone from the plain text and leave just "admin".
    EXPECT_EQ(seat->text_name->plainText(), "<color=#ff0000>admin</color>");
}

TEST_F(GameSceneTest, TheLeaveButtonAsksTheServerAndComesBackAfterItsDelay) {
    test_support::DevServer server("tables.json");
    GameScene& scene = sitAtCreatedTable(server);
    ASSERT_TRUE(scene.buttonLeaveTable);
    engine->advance(1.1, engine::Time::FIXED_DELTA);
    EXPECT_TRUE(scene.buttonLeaveTable->activeSelf()) << "back a second after the table was made";
    scene.disableLeaveGameButton();
    EXPECT_FALSE(scene.buttonLeaveTable->activeSelf());
    // The delay is tested from both sides: at 1.9 s the button is still hidden, at 1.9 + 0.2 = 2.1
    // s it is back.
    scene.enableLeaveGameButton(2);
    engine->advance(1.9, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(scene.buttonLeaveTable->activeSelf());
    engine->advance(0.2, engine::Time::FIXED_DELTA);
    ASSERT_TRUE(scene.buttonLeaveTable->activeSelf());
    EXPECT_TRUE(engine::testing::click(*scene.buttonLeaveTable));
    // The server records in its own time, so the test waits for a leave request that names table
    // 12.
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return !recorded(server, {"LeaveRequestPacket", R"("tableid":12)"}).empty();
    }));
    EXPECT_FALSE(game()->players.empty()) << "the table is left when the server's answer comes";
}

TEST_F(GameSceneTest, AnInviteButtonOpensTheBoxWhichListsAndInvitesPlayers) {
    test_support::DevServer server("tables.json");
    GameScene& scene = sitAtCreatedTable(server);
    auto g = game();
    ASSERT_FALSE(g->inviteBtns.empty());
    engine::Node* invite = nullptr;
    // The list can still hold buttons already marked for destruction. These are passed over, and
    // the last live one is used.
    for (auto& b : g->inviteBtns)
        if (b && !b->destroyRequested()) invite = b.get();
    ASSERT_TRUE(invite);
    EXPECT_TRUE(engine::testing::click(*invite));
    InvitePlayerBoxControl& box = *scene.controllerControl->inviteBoxControl;
    EXPECT_TRUE(box.isShown());
    // Opening the box is enough to send the request for players, with T 0 and the table's stake of
    // 1,000. The invitation further down carries T 1 and the chosen player's id.
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return !recorded(server, {R"("evt":"ivp")", R"("T":0)", R"("AG":1000)"}).empty();
    }));
    // The server's list comes through the shell's service commands.
    engine::Subscription shell = ServiceTransportPacketProcessor::rows(SessionFlow::serviceRows());
    // The list travels as JSON text inside the message's data field, not as a nested array. The
    // first name holds tags to show that they appear as written.
    const std::string list =
        R"([{"N":"Hải <b>Yến</b>","V":3,"AG":2400000,"Id":501},{"N":"Tâm","V":0,"AG":90,"Id":502}])";
    ServiceTransportPacketProcessor::injectMessage(JSONNode::object().add("evt", "ivp").add("data", list));
    ASSERT_EQ(box.lineCount(), 2u);
    engine::Node& first = *box.content->children().front();
    EXPECT_EQ(first.findChild("Name")->get<engine::Text>()->plainText(), "Hải <b>Yến</b>");
    EXPECT_EQ(first.findChild("Vip")->get<engine::Text>()->text(), "Vip 3");
    // 2,400,000 is shortened to millions with one decimal.
    EXPECT_EQ(first.findChild("Gold")->get<engine::Text>()->text(), "2.4M");
    first.get<engine::Button>()->invoke();
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return !recorded(server, {R"("evt":"ivp")", R"("T":1)", R"("OID":501)", R"("AG":1000)"}).empty();
    }));
    frames(1);
    EXPECT_EQ(box.lineCount(), 1u) << "an invited player leaves the list";
    // An empty list clears the remaining line and puts a message in the status text instead.
    scene.showInviteBox(JSONNode::array());
    EXPECT_EQ(box.lineCount(), 0u);
    EXPECT_EQ(box.status->text(), "Không tìm được người chơi");
}

// What the shell asks of a table scene through the scene base.
TEST_F(GameSceneTest, TheShellsRequestsReachTheTable) {
    test_support::DevServer server("tables.json");
    GameScene& scene = sitAtCreatedTable(server);
    // The calls go through the base type, so they reach the table's own behaviour just as a caller
    // that knows only SuperScene would.
    SuperScene& base = scene;
    base.updateThisPlayerVip(1, 1'234'000);
    EXPECT_EQ(game()->thisPlayer->viewControl->ag->text(), "$1,234,000");
    EXPECT_EQ(game()->thisPlayer->text_vip->text(), "1");
    base.showNotificationAutoDismiss("Bàn sẽ đóng sau 30 giây");
    EXPECT_TRUE(scene.controllerControl->gameNotification->isShowing());
    game()->addPlayer("lan", 1, 0, 0, false, 0, "", "");
    // True needs another player seated under that name; no cards have to be dealt first. The
    // user's own name and an unknown one both give false.
    EXPECT_TRUE(base.clearOtherPlayerHand("lan"));
    EXPECT_FALSE(base.clearOtherPlayerHand("create4")) << "the user's own hand is not another player's";
    EXPECT_FALSE(base.clearOtherPlayerHand("nobody"));
}

TEST_F(GameSceneTest, ClearingTheCardLayersTakesEveryCardAway) {
    test_support::DevServer server("tables.json");
    GameScene& scene = sitAtCreatedTable(server);
    // Cards go into both layers, three on the table and one in the hand, so a clearing that missed
    // either layer would show.
    for (int i = 0; i < 3; ++i) engine::Templates::instantiate(GameScene::CARD, scene.cardLayer.get());
    engine::Templates::instantiate(GameScene::CARD, scene.cardOnHandLayer.get());
    game()->clearLastGameCards();
    // The children are counted after a frame, which gives the destroyed cards time to leave their
    // layers.
    frames(1);
    EXPECT_EQ(scene.cardLayer->childCount(), 0u);
    EXPECT_EQ(scene.cardOnHandLayer->childCount(), 0u);
}

}  // namespace
