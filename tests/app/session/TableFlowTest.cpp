// The lobby and the table against devserver: a join response closes the processing gate and opens the table scene
// through the transition scene, which opens the gate again, so the table messages that came with the response are
// handled there, after it, in order; a leave response hands the user's leaving to the table game; a failed join
// searches again, says the table is full or just closes the overlay; a forced logout opens the lost-connection
// dialog; a reconnection is answered and the next room list leaves the scene alone; a table snapshot list becomes
// the lobby's sorted, filtered table list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "FlowRig.h"
#include "app/scene/TransitionScene.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/tables/PagedTableScreen.h"
#include "protocol/ParamUtil.h"
#include "protocol/packets/SessionPackets.h"
#include "session/routing/PacketRouter.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"

namespace {

using namespace flowtest;
namespace proto = game::io::protocol;

// A signed-in connection to devserver for `account`, made the application's before any scene starts (as the
// login response does), and the scene opened on it.
std::shared_ptr<ServerClient> signedInAt(FlowRig& rig, const std::string& account, const std::string& sceneName) {
    GameApplication::user().loginInfo = LoginInfo{account, "secret-pw", 502, "127.0.0.1", 8005};
    auto client = ServerClient::create();
    GameApplication::setConnection(client);
    client->login(GameApplication::user().loginInfo, 0);
    rig.open(sceneName);
    return client;
}

TEST(TableFlowTest, AJoinOpensTheTableSceneAndTheMessagesThatCameWithItAreHandledThereInOrder) {
    test_support::DevServer server(scenario("flow.json"));
    FlowRig rig(&server);
    auto client = signedInAt(rig, "joiner", GameApplication::LOBBYSCENE);
    ASSERT_NE(dynamic_cast<LobbyScene*>(SuperScene::instance()), nullptr);

    struct Handled {
        std::string evt, scene;
        bool tableScene;
    };
    std::vector<Handled> handled;
    auto note = [&](JSONNode& m) {
        handled.push_back({m.getString("evt"), engine::Scenes::current(), SuperScene::instance()->isTableScene()});
    };
    engine::Subscription rows = TableMessageRouter::commonRows({{"jtable", note}, {"lc", note}});

    client->sendJoinTable(31);
    // The frame that handles the join asks for the transition scene and closes the gate behind it.
    ASSERT_TRUE(rig.runUntil([&] { return client->getpauseReceiving(); }));
    EXPECT_EQ(engine::Scenes::current(), TransitionScene::SCENE);
    EXPECT_TRUE(handled.empty());
    // They came in one write with the response: both wait behind the closed gate, whatever the frames do,
    // until the table scene starts.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    while (client->queuedPackets() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(client->queuedPackets(), 2u);
    rig.engine.frames(1);
    EXPECT_TRUE(handled.empty()) << "nothing is handled while the gate is closed";
    EXPECT_EQ(client->queuedPackets(), 2u);

    ASSERT_TRUE(rig.runUntil([&] { return handled.size() == 2; }));
    EXPECT_FALSE(client->getpauseReceiving());
    EXPECT_EQ(handled[0].evt, "jtable");
    EXPECT_EQ(handled[1].evt, "lc");
    for (const auto& h : handled) {
        EXPECT_EQ(h.scene, GameApplication::GAMESCENE) << h.evt;
        EXPECT_TRUE(h.tableScene) << h.evt;
    }
    EXPECT_EQ(client->tableId, 31);
    EXPECT_EQ(static_cast<SuperScene*>(GameApplication::gameScene()), SuperScene::instance());
    ASSERT_TRUE(GamesLogs::currentGame.logs) << "a new game log begins with the table";
    EXPECT_EQ(GamesLogs::currentGame.id, "notset");
    EXPECT_EQ(GamesLogs::currentGame.gameid, client->gameId.load());
    EXPECT_EQ(rig.appEvents().back(), "LumoJoinTableSuccess");

    // A second successful join at the table changes nothing.
    proto::JoinResponsePacket again(31, 2, proto::Enums::JoinResponseStatus::OK, 0);
    PacketRouter::dispatch(*client, again);
    EXPECT_FALSE(client->getpauseReceiving());
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE);

    // Leaving: the leave button asks, the server's answer hands the leaving to the table game.
    auto game = std::make_shared<RecordingGame>();
    GameApplication::setGame(game);
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("LeaveTable")));
    ASSERT_TRUE(rig.runUntil([&] { return !game->calls.empty(); }));
    EXPECT_EQ(game->calls, (std::vector<std::string>{"leaveTable"}));
}

TEST(TableFlowTest, AFailedJoinSearchesAgainSaysTheTableIsFullOrOnlyClosesTheOverlay) {
    test_support::DevServer server(scenario("flow.json"));
    FlowRig rig(&server);
    auto client = signedInAt(rig, "searcher", GameApplication::LOBBYSCENE);

    // -2: a new table search, behind the overlay.
    SuperScene::instance()->showWaittingDialog("…");
    client->sendJoinTable(31);
    ASSERT_TRUE(rig.runUntil([&] { return !recorded(server, {"searchTRe"}).empty(); }));
    EXPECT_TRUE(FlowRig::overlayShown());
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOBBYSCENE);

    // -1 and any other code, on responses handed to the class-id table.
    struct Case {
        int code;
        bool toast;
    };
    for (const Case& c : {Case{-1, true}, Case{-5, false}}) {
        SuperScene::instance()->showWaittingDialog("…");
        const std::size_t toasts = rig.lines("Toast: " + Strings::instance()->error2()).size();
        proto::JoinResponsePacket refused(31, 0, proto::Enums::JoinResponseStatus::FAILED, c.code);
        PacketRouter::dispatch(*client, refused);
        EXPECT_FALSE(FlowRig::overlayShown()) << c.code;
        EXPECT_EQ(rig.lines("Toast: " + Strings::instance()->error2()).size(), toasts + (c.toast ? 1 : 0)) << c.code;
        EXPECT_FALSE(client->getpauseReceiving()) << c.code;
    }
    auto events = rig.appEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "LumoJoinTableFailed"), 3);
}

// The lobby's join by number answers itself through the session's join handling: the table scene opens behind the
// closed gate, as after the server's answer.
TEST(TableFlowTest, TheLobbysJoinByNumberOpensTheTableAsTheServersAnswerWould) {
    FlowRig rig;
    auto client = FlowRig::standInConnection();
    GameApplication::setConnection(client);
    rig.open(GameApplication::LOBBYSCENE);
    auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance());
    ASSERT_TRUE(lobby);
    lobby->sendjoinTable(31);
    EXPECT_TRUE(client->getpauseReceiving());
    EXPECT_EQ(engine::Scenes::current(), TransitionScene::SCENE);
    rig.engine.frames(3);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE);
    EXPECT_FALSE(client->getpauseReceiving()) << "the table scene opens the gate";
    EXPECT_TRUE(rig.lines("send: ").empty()) << "nothing is sent";
}

TEST(TableFlowTest, LeaveAndCreateResponsesOutsideTheTable) {
    FlowRig rig;
    auto client = FlowRig::standInConnection();
    GameApplication::setConnection(client);
    rig.open(GameApplication::LOBBYSCENE);
    auto game = std::make_shared<RecordingGame>();
    GameApplication::setGame(game);
    proto::LeaveResponsePacket left(31, proto::Enums::ResponseStatus::OK, 0);
    PacketRouter::dispatch(*client, left);
    EXPECT_TRUE(game->calls.empty()) << "a leave response in the lobby does nothing";

    // A created table ends the wait; a refused one says so instead of passing as created.
    SuperScene::instance()->showWaittingDialog("…");
    proto::CreateTableResponsePacket created(1, 40, 0, proto::Enums::ResponseStatus::OK, 0);
    PacketRouter::dispatch(*client, created);
    EXPECT_FALSE(FlowRig::overlayShown());
    EXPECT_FALSE(FlowRig::dialogShown());
    EXPECT_EQ(rig.appEvents(), (std::vector<std::string>{"LumoGameLoadSuccess", "LumoGameCreatetableSuccess"}));

    // Only the not-enough-gold code says so; any other refusal is a general one.
    const Strings& t = *Strings::instance();
    const struct {
        proto::Enums::ResponseStatus status;
        int code;
        std::string text;
    } refusals[] = {
        {proto::Enums::ResponseStatus::DENIED, -1, t.dialog_common_tableoptions_error_not_enough_gold()},
        {proto::Enums::ResponseStatus::DENIED, -3, t.error1()},
        {proto::Enums::ResponseStatus::FAILED, 0, t.error1()},
        {proto::Enums::ResponseStatus::FAILED, 7, t.error1()},
    };
    for (const auto& refusal : refusals) {
        SuperScene::instance()->dismissDialog();
        SuperScene::instance()->showWaittingDialog("…");
        proto::CreateTableResponsePacket refused(2, 0, 0, refusal.status, refusal.code);
        PacketRouter::dispatch(*client, refused);
        EXPECT_FALSE(FlowRig::overlayShown());
        EXPECT_EQ(FlowRig::dialogText(), refusal.text) << "code " << refusal.code;
    }
    EXPECT_EQ(rig.appEvents().size(), 2u) << "no success event for a refusal";
}

TEST(TableFlowTest, AForcedLogoutDropsTheTableGameAndOffersReconnectOrSignOut) {
    test_support::DevServer server(scenario("flow.json"));
    FlowRig rig(&server);
    auto game = std::make_shared<RecordingGame>();
    std::weak_ptr<RecordingGame> held = game;
    auto client = signedInAt(rig, "kicked", GameApplication::LOBBYSCENE);
    GameApplication::setGame(std::move(game));
    ASSERT_TRUE(rig.runUntil([] { return FlowRig::dialogShown(); }));
    EXPECT_TRUE(held.expired()) << "the table game is dropped";
    const Strings& t = *Strings::instance();
    EXPECT_EQ(FlowRig::dialogText(), t.common_network_lost_connection());
    EXPECT_EQ(FlowRig::dialog()->positiveText->text(), t.dialog_common_reconnect());
    EXPECT_EQ(FlowRig::dialog()->negativeText->text(), t.dialog_common_signout());

    // Sign out: the remembered login goes, then the login scene.
    DB::getInstance().storeUserLoginInfo(GameApplication::user().loginInfo);
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->negative));
    rig.engine.frames(2);
    EXPECT_FALSE(DB::getInstance().getStoredUserLoginInfo());
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
}

TEST(TableFlowTest, AReconnectionIsAnsweredAndTheNextRoomListLeavesTheSceneAlone) {
    test_support::DevServer server(scenario("flow.json"));
    FlowRig rig(&server);
    auto client = signedInAt(rig, "reconnecter", GameApplication::LOBBYSCENE);
    auto lobbyLoads = [&] { return rig.lines(" scene: " + GameApplication::LOBBYSCENE).size(); };
    const std::size_t before = lobbyLoads();
    ASSERT_TRUE(rig.runUntil([] { return GameApplication::onReconnect; }));
    // The answer names the table as a number and the connection's game.
    ASSERT_TRUE(rig.runUntil([&] { return !recorded(server, {"\"evt\":\"reconnect\"", "\"tableid\":31"}).empty(); }));
    // The room list that follows clears the flag and keeps the lobby.
    ASSERT_TRUE(rig.runUntil([] { return !GameApplication::onReconnect; }));
    rig.engine.frames(3);
    EXPECT_EQ(lobbyLoads(), before);
    EXPECT_TRUE(rig.lines("step 6").empty());
    // The one after routes again.
    client->sendUAG();
    ASSERT_TRUE(rig.runUntil([&] { return !rig.lines("step 6").empty(); }));
    rig.engine.frames(2);
    EXPECT_EQ(lobbyLoads(), before + 1);
}

TEST(TableFlowTest, AReconnectionAtTheTableRebuildsItOrStartsItAnew) {
    FlowRig rig;
    auto client = FlowRig::standInConnection();
    client->gameId = 8005;
    GameApplication::setConnection(client);
    rig.open(GameApplication::GAMESCENE);
    ASSERT_TRUE(SuperScene::instance()->isTableScene());

    // A game with a ready step rebuilds the open table.
    auto game = std::make_shared<RecordingGame>();
    GameApplication::setGame(game);
    FlowRig::inject(R"({"evt":"reconnect","Cmd":"31"})");
    EXPECT_EQ(game->calls, (std::vector<std::string>{"onReconnection"}));
    EXPECT_TRUE(GameApplication::onReconnect);
    GameApplication::onReconnect = false;

    // An auto-ready game starts anew on a new model: the table scene loads again through the transition.
    game->autoReady = true;
    std::weak_ptr<RecordingGame> held = game;
    game.reset();
    FlowRig::inject(R"({"evt":"reconnect","Cmd":"31"})");
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(GameApplication::gameScene(), nullptr);
    EXPECT_EQ(engine::Scenes::current(), TransitionScene::SCENE);
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::GAMESCENE);
    GameApplication::onReconnect = false;

    // A table scene without a table game (a game with no model) has nothing to rebuild; the server still gets
    // its answer.
    GameApplication::setGame(nullptr);
    client->gameId = 8002;
    FlowRig::inject(R"({"evt":"reconnect","Cmd":"32"})");
    EXPECT_TRUE(GameApplication::onReconnect);
    EXPECT_EQ(rig.lines("nothing to rebuild").size(), 1u);
    EXPECT_EQ(rig.lines(R"(send: {"evt":"reconnect", "tableid":32, "gameid":8002})").size(), 1u);
    GameApplication::onReconnect = false;

    // A table id that is not a number cannot be answered: nothing changes.
    FlowRig::inject(R"({"evt":"reconnect","Cmd":"3x"})");
    EXPECT_FALSE(GameApplication::onReconnect);
    EXPECT_EQ(rig.lines("\"Cmd\" is not a table id").size(), 1u);
}

// A list of tables as the server sends it: (id, stake, capacity, seated).
proto::TableSnapshotListPacket snapshots(const std::vector<std::array<int, 4>>& tables) {
    std::vector<proto::TableSnapshotPacket> list;
    for (const auto& [id, mark, capacity, seated] : tables)
        list.emplace_back(
            id, "0/2", "", static_cast<std::int16_t>(capacity), static_cast<std::int16_t>(seated),
            std::vector<proto::Param>{ParamUtil::intParam("M", mark), ParamUtil::intParam("AG", mark * 10)});
    return proto::TableSnapshotListPacket(std::move(list));
}

std::vector<int> ids(const std::vector<TableGame>& tables) {
    std::vector<int> out;
    for (const auto& t : tables) out.push_back(t.id);
    return out;
}

TEST(TableFlowTest, TableListsAreFilteredAndSortedForTheUsersVipLevel) {
    FlowRig rig;
    auto client = FlowRig::standInConnection();
    GameApplication::setConnection(client);
    rig.open(GameApplication::LOBBYSCENE);
    // The tables of a room are on screen once its tab is chosen.
    dynamic_cast<LobbyScene*>(SuperScene::instance())->showTables();
    auto* view = SuperScene::instance()->node().findChild("Tables/TableList")->get<ScreenList>();
    ASSERT_TRUE(view);
    User& user = GameApplication::user();
    user.ag = 1'000'000;
    // Stakes 100, 500 and 1000 open; 50 on a full table (disabled); capacity 0 and a negative stake left out.
    auto list =
        snapshots({{1, 100, 4, 0}, {2, 500, 4, 1}, {3, 1000, 4, 2}, {4, 50, 2, 2}, {5, 200, 0, 0}, {6, -1, 4, 0}});
    struct Case {
        int vip;
        bool debug;
        std::vector<int> order;
    };
    for (const Case& c : {Case{2, false, {3, 2, 1, 4}}, Case{0, false, {1, 2, 3, 4}}, Case{0, true, {6, 1, 2, 3, 4}}}) {
        user.vip = c.vip;
        GameApplication::DEBUG_ON = c.debug;
        RoomGame::visibleList = {100, 5000};  // the ceiling of VIP level 0 lies above every stake here
        PacketRouter::dispatch(*client, list);
        EXPECT_EQ(ids(client->tableList), c.order) << "vip " << c.vip << " debug " << c.debug;
        EXPECT_EQ(ids(view->tableList), c.order);
    }
    GameApplication::DEBUG_ON = false;

    // A short stake ladder has no ceiling to apply: nothing is disabled for it.
    user.vip = 0;
    RoomGame::visibleList = {100};
    PacketRouter::dispatch(*client, list);
    EXPECT_EQ(ids(client->tableList), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(client->tableList[2].disable);

    // Without a table-list object the list is still emptied.
    SuperScene::instance()->node().findChild("Tables/TableList")->destroy();
    rig.engine.frames(1);
    PacketRouter::dispatch(*client, list);
    EXPECT_TRUE(client->tableList.empty());
}

TEST(TableFlowTest, ARoomChoiceSubscribesAndItsTableListFillsTheLobby) {
    test_support::DevServer server(scenario("flow.json"));
    FlowRig rig(&server);
    auto client = signedInAt(rig, "lister", GameApplication::LOBBYSCENE);
    GameApplication::user().ag = 50'000;
    GameApplication::user().vip = 1;
    auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance());
    ASSERT_TRUE(lobby);
    RoomGame first, second;
    first.id = 1;
    second.id = 2;
    client->roomList = {first, second};
    lobby->chooseRoomTab(1);
    EXPECT_EQ(client->currentRoom->id, 2);
    EXPECT_TRUE(lobby->node().findChild("Tables/Waiting")->activeSelf()) << "the room is asked for";
    auto* view = lobby->node().findChild("Tables/TableList")->get<ScreenList>();
    ASSERT_TRUE(rig.runUntil([&] { return view->tableList.size() == 2; }));
    EXPECT_EQ(ids(view->tableList), (std::vector<int>{102, 101}));
    EXPECT_FALSE(lobby->node().findChild("Tables/Waiting")->activeSelf()) << "the room's answer ends the wait";
    ASSERT_TRUE(rig.runUntil([&] { return !recorded(server, {"LobbyUnsubscribePacket"}).empty(); }));
    EXPECT_EQ(recorded(server, {"LobbyUnsubscribePacket", "0/2"}).size(), 1u) << "one list per subscription";
    rig.engine.frames(2);
    // One page: its slots show the tables from the last backwards.
    engine::Node* page = view->shownPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->childAt(0).findChild("stake")->get<engine::Text>()->text(), "100");
    EXPECT_EQ(page->childAt(1).findChild("stake")->get<engine::Text>()->text(), "1K");
    ASSERT_TRUE(engine::testing::click(*page->childAt(1).findChild("Button")));
    ASSERT_TRUE(server.waitForRecord([](const auto& lines) {
        for (const auto& l : lines)
            if (l.find("JoinRequestPacket") != std::string::npos) return true;
        return false;
    }));
    EXPECT_EQ(recorded(server, {"JoinRequestPacket", "\"tableid\":102"}).size(), 1u);
}

}  // namespace
