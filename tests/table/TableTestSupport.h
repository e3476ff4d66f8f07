#pragma once
// What the table tests share: a headless engine on the manual clock with the table scene and the shell's
// templates registered, the preferences in a temporary folder, probes that report a network, the table core's
// rows, and a signed-in connection to devserver whose packets the table scene's pump hands over one fixed step
// at a time. describe() writes the table as the tests compare it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Prefs.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/Settings.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"
#include "session/SessionTestSupport.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/model/TableGames.h"
#include "table/model/TableTimer.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/Player.h"
#include "table/seats/ThisPlayer.h"

namespace table_test {

constexpr int TIEN_LEN = 8005;
constexpr int POKER = 8008;

// Every developer table scene, for the suites run over the table list.
inline constexpr const char* DEVELOPER_TABLES[] = {
    "binh-arrange", "binh-showdown", "chan-declare",   "chan-hand",    "dummy-finish", "dummy-lay",
    "dummy-turn",   "lieng-finish",  "ninek-table",    "poker-finish", "poker-street", "poker-turn",
    "sam-declare",  "sam-finish",    "table2",         "table4",       "table9",       "tala-lay",
    "tienlen-hand", "xito-showdown", "xocdia-betting", "xocdia-reveal"};

// A scene's name as a test's ("dummy-finish": dummy_finish).
inline std::string sceneTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

inline const char* stateName(Game::State s) {
    switch (s) {
        case Game::State::WAITING:
            return "WAITING";
        case Game::State::PLAYING:
            return "PLAYING";
        case Game::State::VIEWING:
            return "VIEWING";
        case Game::State::MUABANCUA:
            return "MUABANCUA";
    }
    return "?";
}

inline const char* buttonName(GameScene::GButton b) {
    switch (b) {
        case GameScene::GButton::Hidden:
            return "-";
        case GameScene::GButton::Ready:
            return "ready";
        case GameScene::GButton::Start:
            return "start";
    }
    return "?";
}

class TableTest : public session_test::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The text tables read the connection's game id through the application.
        GameApplication::start(engine::Settings::defaults());
        engine = std::make_unique<engine::Engine>();
        probes = std::make_shared<engine::FakeNetProbes>();
        engine::NetProbes::install(probes);
        DB::getInstance().attach(std::make_shared<engine::Prefs>(prefsFolder / "prefs.json"),
                                 std::make_shared<engine::MemorySecretStore>());
        ClientScenes::registerAll();
        tables = TableGames::install();
        TableTimer::dropAll();  // nothing of another test's table is due in this one
        savedUser = GameApplication::user();
    }

    void TearDown() override {
        GameApplication::setGame(nullptr);
        GameApplication::setConnection(nullptr);
        if (connection) connection->ignoreAllEvents();
        connection.reset();
        engine.reset();
        tables.reset();
        GameApplication::user() = savedUser;
        engine::NetProbes::install(nullptr);
        DB::getInstance().attach(nullptr, nullptr);
        SessionTest::TearDown();
    }

    // The user signs in as `account` on devserver for a table of `gameId`; the sign-in answer is handled.
    void signIn(const test_support::DevServer& server, const std::string& account, int gameId) {
        User& user = GameApplication::user();
        user.updateData(1001, 500000, account, 0);
        user.vip = 1;
        user.setInGameName("");
        user.setSovandachoi(0);
        connection = ServerClient::create();
        connection->PORT = server.gamePort();
        connection->login(loginFor(account, gameId), 0);
        connection->gameId = gameId;
        GameApplication::setConnection(connection);
        GameApplication::setGame(nullptr);
        // As the join answer does: the table messages wait for the table scene.
        connection->lockProcessing();
        // The sign-in answer waits in the queue; the table scene's first fixed step hands it over.
        if (!session_test::eventually([&] { return connection->queuedPackets() > 0; }, 2000))
            throw std::runtime_error("no sign-in answer");
    }

    // The user `name` on a connection of the game id that never connects (no server: the model and the router
    // alone), and the game's new model.
    std::shared_ptr<Game> offlineTable(int gameId, const std::string& name = "me", int gold = 500000) {
        GameApplication::user().updateData(1001, gold, name, 0);
        GameApplication::user().setInGameName("");
        connection = ServerClient::create();
        connection->gameId = gameId;
        GameApplication::setConnection(connection);
        GameApplication::setGame(nullptr);
        return game();
    }

    // Loads the table scene and runs frames until its controller has started.
    GameScene& openTable() {
        engine::Scenes::load(GameApplication::GAMESCENE);
        for (int i = 0; i < 10 && !GameApplication::gameScene(); ++i) engine->frames(1, engine::Time::FIXED_DELTA);
        GameScene* scene = GameApplication::gameScene();
        if (!scene) throw std::runtime_error("the table scene did not start");
        return *scene;
    }

    // Waits (at most a second of real time) for a packet, then runs one fixed step, which hands over one packet.
    bool nextPacket() {
        if (!session_test::eventually([&] { return connection->queuedPackets() > 0; }, 1000)) return false;
        engine->frames(1, engine::Time::FIXED_DELTA);
        return true;
    }

    void frames(int n) { engine->frames(n, engine::Time::FIXED_DELTA); }

    static std::shared_ptr<Game> game() { return Game::current(); }

    // "<state> G:<button> | name@view[H][r] ... | invites:1,3": the seats in server order with their view
    // index, whether the view shows the host's crown (H) and whether the seat is ready (r); the places where an
    // invite button stands.
    static std::string describe() {
        auto g = game();
        if (!g) return "no table";
        std::string out = stateName(g->state());
        GameScene* scene = GameApplication::gameScene();
        out += std::string(" G:") + (scene ? buttonName(scene->gButtonState()) : "?") + " |";
        for (const auto& seat : g->players) {
            auto view = g->getViewIndexOfPlayer(*seat);
            out += " " + seat->name + "@" + (view ? std::to_string(*view) : "?");
            const bool crown =
                seat->viewControl && seat->viewControl->hosticon && seat->viewControl->hosticon->activeSelf();
            if (crown) out += "H";
            if (seat->isReady) out += "r";
        }
        out += " | invites:";
        std::string list;
        for (std::size_t i = 0; i < g->inviteBtns.size(); ++i) {
            const auto& button = g->inviteBtns[i];
            if (button && !button->destroyRequested()) list += (list.empty() ? "" : ",") + std::to_string(i);
        }
        return out + list;
    }

    // The lines of the seat's chat bubble, one a line ("" while it shows none), and whether it shows.
    static std::string bubbleText(const Player& seat) {
        if (!seat.viewControl || !seat.viewControl->chatTransform) return "";
        std::string out;
        for (const auto& line : seat.viewControl->chatTransform->children()) {
            if (line->destroyRequested()) continue;
            if (auto* text = line->getInChildren<engine::Text>(true))
                out += (out.empty() ? "" : "|") + text->plainText();
        }
        return out;
    }
    static bool bubbleShown(const Player& seat) {
        return seat.viewControl && seat.viewControl->chatTransform && seat.viewControl->chatTransform->activeSelf();
    }

    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::FakeNetProbes> probes;
    std::shared_ptr<ServerClient> connection;
    engine::Subscription tables;
    engine::servicetest::TempDir prefsFolder;
    User savedUser;
};

// The table rig with no server: the messages are fed through the router, and the connection watchdog stays out
// of it.
class OfflineTableTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        GameApplication::DEBUG_ON = true;
    }
    void TearDown() override {
        GameApplication::DEBUG_ON = false;
        TableTest::TearDown();
    }
};

}  // namespace table_test
