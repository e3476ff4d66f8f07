/*
 * Runs the table scene without a server: a developer scene puts a demo behaviour on a node, then
 * builds the table, and the behaviour feeds it canned messages through the router. Its awake swaps
 * in a made-up user, connection and network probes before the table is built, and onDestroy
 * restores the earlier state. In between, play waits for the scene, injects the messages of its
 * kind, then hands over to a SeatsDemo stage or opens the stake panel or invitation box. A kind
 * with none of these just shows what its messages set up.
 */
#include "table/scene/TableDemo.h"

#include <utility>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/NetProbes.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/model/TableGames.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/scene/SeatsDemo.h"
#include "table/scene/TableScene.h"

namespace {

constexpr const char* USER = TableDemo::USER;
// How many frames the demo waits for its table scene to start.
constexpr int START_FRAMES = 10;

// The seat demos stand at a table of some game: the grid's first.
constexpr int SEATS_GAME = GameCatalogue::BOARD_IDS[0];

}  // namespace

void TableDemo::registerScene(const char* name, Kind kind, int gameId, std::function<void(GameScene&)> step) {
    // The lambda captures by value, since it outlives this call and its parameters.
    engine::Scenes::add(name, [kind, gameId, step] {
        // The user and the connection come first: the table scene's bootstrap reads them when it starts.
        engine::Node::create("TableDemo").add<TableDemo>(kind, gameId, step);
        TableScene::build();
    });
}

// Nine and Stake get no scene here; a caller that wants one names it through registerScene.
void TableDemo::registerScenes() {
    registerScene("table2", Kind::Two, SEATS_GAME);
    registerScene("table4", Kind::Four, SEATS_GAME);
    registerScene("table_invite", Kind::Invite, SEATS_GAME);
    registerScene("seats-demo", Kind::Seats, SEATS_GAME);
    registerScene("seats-widgets", Kind::SeatWidgets, SEATS_GAME);
    registerScene("seats-option", Kind::SeatOption, SEATS_GAME);
}

std::vector<std::string> TableDemo::messages(Kind kind) {
    switch (kind) {
        case Kind::Two:
            return {DemoMessages::snapshot(7, 1000, {{"Lan Anh", 3'400'000, 2, true}, {USER, 1'250'000, 1, false}}),
                    DemoMessages::chat("Lan Anh", "Chơi một ván nhé!")};
        case Kind::Four:
            return {DemoMessages::snapshot(
                        12, 5000,
                        {{"Quốc Bảo", 2'450'000, 3, true}, {USER, 1'250'000, 1, false}, {"Thu Hà", 860'000, 0, true}}),
                    DemoMessages::chat("Thu Hà", "Vào nhanh nào!"), DemoMessages::chat(USER, "Đợi mình chút nhé")};
        case Kind::Nine:
            return {DemoMessages::snapshot(31, 10000,
                                           {{"Hoàng Long", 9'800'000, 5, true},
                                            {"Mai Phương", 4'120'000, 2, true},
                                            {"Đức Anh", 2'300'000, 1, false},
                                            {USER, 1'250'000, 1, false},
                                            {"Ngọc Trâm", 760'000, 0, true},
                                            {"Tuấn Kiệt", 15'500'000, 6, true},
                                            {"Bảo Ngọc", 530'000, 0, false}})};
        case Kind::Stake:
            return {DemoMessages::snapshot(
                18, 1000,
                {{USER, 1'250'000, 1, true}, {"Gia Huy", 640'000, 0, true}, {"Khánh Linh", 2'050'000, 2, false}})};
        case Kind::Invite:
            return {DemoMessages::snapshot(25, 500, {{USER, 1'250'000, 1, true}, {"Phương Thảo", 410'000, 0, false}})};
        // Four players, because the tienLen stage stops early with fewer than three seats besides
        // the user's. The family seats scenes play this same table.
        case Kind::Seats:
            return {DemoMessages::snapshot(8, 2000,
                                           {{USER, 1'250'000, 1, true},
                                            {"Quốc Bảo", 2'450'000, 3, true},
                                            {"Lan Anh", 3'400'000, 2, true},
                                            {"Thu Hà", 860'000, 0, true}})};
        // Three players are enough: the option stage opens its panel on the first other seat and
        // stops only when there is none.
        case Kind::SeatOption:
            return {DemoMessages::snapshot(
                21, 500,
                {{USER, 1'250'000, 4, true}, {"Gia Huy", 640'000, 0, true}, {"Khánh Linh", 2'050'000, 2, false}})};
        // The widgets stage also needs three other seats, so keep four players here.
        case Kind::SeatWidgets:
            return {DemoMessages::snapshot(15, 1000,
                                           {{USER, 1'250'000, 4, true},
                                            {"Quốc Bảo", 2'450'000, 3, true},
                                            {"Lan Anh", 3'400'000, 2, false},
                                            {"Thu Hà", 860'000, 0, true}})};
    }
    return {};
}

// Call once, paired with end: a second begin would save the demo's own user and connection over
// the real ones.
void OfflineTable::begin(int gameId, const char* user) {
    savedDebug_ = GameApplication::DEBUG_ON;
    // A copy, because the same user object is overwritten in place below.
    savedUser_ = GameApplication::user();
    savedConnection_ = GameApplication::connection();
    // No server answers here: the watchdog would sign in again, and a machine without a network would see the
    // no-internet dialog over the table; so would any machine once the watchdog's ping had gone unanswered for
    // long enough, so the ping is answered at once.
    GameApplication::DEBUG_ON = true;
    auto probes = std::make_shared<engine::FakeNetProbes>();
    // Set before the move, which leaves the local pointer null.
    probes->autoAnswer = true;
    engine::NetProbes::install(std::move(probes));
    User& signedIn = GameApplication::user();
    // The name comes from the caller; the 1,250,000 equals the amount beside USER in the snapshots
    // above, so change them together.
    signedIn.updateData(1001, 1'250'000, user, 0);
    signedIn.vip = 1;
    signedIn.setInGameName("");
    auto connection = ServerClient::create();
    connection->gameId = gameId;
    GameApplication::setConnection(connection);
    GameApplication::setGame(nullptr);
    rows_ = TableGames::install();
}

// Only valid after begin: without it the saved members are still a default user, a null connection
// and false, and those would be written to the application.
void OfflineTable::end() {
    GameApplication::setGame(nullptr);
    GameApplication::setConnection(savedConnection_);
    GameApplication::user() = savedUser_;
    GameApplication::DEBUG_ON = savedDebug_;
    engine::NetProbes::install(nullptr);
}

// Looks before it waits, so a scene that is already up costs no frame and a missing one costs ten.
// It ends the same way in both cases, so the caller must test gameScene() for null.
engine::Routine OfflineTable::waitForScene() {
    for (int i = 0; i < START_FRAMES && !GameApplication::gameScene(); ++i) co_await engine::nextFrame();
}

// In awake rather than start, as registerScene builds the table right after adding this behaviour.
void TableDemo::awake() {
    offline_.begin(gameId_, USER);
}

void TableDemo::start() {
    startRoutine(play());
}

engine::Routine TableDemo::play() {
    co_await OfflineTable::waitForScene();
    GameScene* scene = GameApplication::gameScene();
    if (!scene) co_return;
    for (const auto& text : messages(kind)) TableMessageRouter::inject(gameId_, text);
    // The seat kinds finish in their stage, which waits one more frame for the seats before it
    // touches them.
    if (SeatsDemo::stages(kind)) {
        co_await SeatsDemo::stage(kind, *scene);
        co_return;
    }
    // Needed only by the two panels below; Two, Four and Nine have nothing left to do here.
    GameSceneControl* control = scene->controllerControl.get();
    if (!control) co_return;
    if (kind == Kind::Stake) {
        // The list is filled before the panel opens. Its 1000 row, the only one with the last flag
        // set, matches the 1000 in this kind's snapshot.
        TableGame::tableOptionList = {
            {100, true, false}, {500, true, false}, {1000, true, true}, {5000, true, false}, {10000, true, false}};
        scene->showGameSettingPanel();
        // The step is empty by default, and calling an empty std::function throws.
        if (step_) step_(*scene);
    } else if (kind == Kind::Invite) {
        auto players = JSONNode::parse(R"([{"N":"Hải Yến","V":3,"AG":2400000,"Id":501},
            {"N":"Trọng Nghĩa","V":1,"AG":870000,"Id":502},{"N":"Thanh Tâm","V":0,"AG":120000,"Id":503},
            {"N":"Việt Hùng","V":5,"AG":12500000,"Id":504}])");
        if (players && control->inviteBoxControl) {
            // TableScene builds the box inactive, so its node is switched on before the players
            // are handed over.
            control->inviteBoxControl->node().setActive(true);
            scene->showInviteBox(players.node());
        }
    }
}

// Runs however far play got, so a demo that stopped early still restores the application's state.
void TableDemo::onDestroy() {
    offline_.end();
}
