#pragma once
// What the session-flow tests share: a headless engine on its manual clock with every scene and template of the
// client and the application's answers to the server (SessionFlow), preferences in a temporary folder and
// protected storage in memory, probes that answer at once, a social network that records its app events, the
// log lines, and the deployment settings pointed at a devserver when the test has one. Everything it changes is
// put back when it goes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/dialogs/SDialog.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/records/GamesLogs.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/PaymentManager.h"
#include "app/records/RouletteEventSink.h"
#include "app/records/ScreenState.h"
#include "app/records/SlotResult.h"
#include "app/records/TabRequest.h"
#include "app/scene/SuperScene.h"
#include "app/session/SessionFlow.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "lobby/LobbyScenes.h"
#include "session/OperatorGame.h"
#include "session/RoomGame.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "support/DevServer.h"
#include "support/LineRecorder.h"
#include "texts/Strings.h"

namespace flowtest {

namespace fs = std::filesystem;

inline std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/app/session/scenarios/" + name;
}

// Pings that answer as soon as they are asked.
class Probes : public engine::FakeNetProbes {
  public:
    std::shared_ptr<engine::Ping> ping(const std::string& address) override {
        auto p = engine::FakeNetProbes::ping(address);
        answerAll();
        return p;
    }
};

// A table game that records what the shell asks of it.
class RecordingGame : public GameModel {
  public:
    void leaveTable() override { calls.push_back("leaveTable"); }
    void backToLobby() override {
        calls.push_back("backToLobby");
        engine::Scenes::load(GameApplication::LOBBYSCENE);
    }
    void onReconnection() override { calls.push_back("onReconnection"); }
    int currentStake() const override { return stake; }
    bool hasThisPlayer() const override { return seated; }
    bool isAutoReadyGame() const override { return autoReady; }

    std::vector<std::string> calls;
    int stake = 100;
    bool seated = true;
    bool autoReady = false;
};

class FlowRig {
  public:
    explicit FlowRig(const test_support::DevServer* server = nullptr) {
        engine::MainThread::markMainThread();
        Debug::setConsole(
            [this](Debug::Level, std::string_view line, const engine::Node*) { log.add(std::string(line)); });
        engine::NetProbes::install(probes);
        char pattern[] = "/tmp/ferro-flow-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        prefs = std::make_shared<engine::Prefs>(folder / "prefs.json");
        secrets = std::make_shared<engine::MemorySecretStore>();
        DB::getInstance().attach(prefs, secrets);

        engine::Settings settings;
        settings.set(engine::Settings::GAME_HOST, "127.0.0.1");
        settings.set(engine::Settings::SIGN_ID, "test-sign-id");
        settings.set(ServerClient::CONNECT_TIME_LIMIT, "2");
        if (server) {
            settings.set(engine::Settings::GAME_PORT, std::to_string(server->gamePort()));
            settings.set(engine::Settings::WEB_HOST, server->webHost());
        }
        GameApplication::start(settings);
        GameApplication::deviceIdSource = [] { return std::string("device-7"); };
        GameApplication::user();  // the signed-in user exists from here on, as it does once a program reads it

        social = std::make_shared<engine::RecordingSocialNetwork>();
        social->available = true;
        social->init(nullptr);
        engine::Services::current().social = social;

        LobbyScenes::registerAll();
    }

    ~FlowRig() {
        // The scene goes first, while the test's console still takes its last lines.
        engineOwner.reset();
        flow.reset();
        while (SThread::count() > 0) {
            SThread::waitAll();
            SThread::updateAll();
        }
        engine::MainThread::drain();
        GameApplication::setConnection(nullptr);
        GameApplication::setGame(nullptr);
        GameApplication::user() = User{};
        GameApplication::DEBUG_ON = false;
        GameApplication::isClicklogin = false;
        GameApplication::onReconnect = false;
        GameApplication::showRegName = false;
        GameApplication::notify_MT = 0;
        GameApplication::stakeList.clear();
        GameApplication::ccusList.clear();
        GameApplication::deviceIdSource = nullptr;
        GameApplication::minVip = GameApplication::minGold = 0;
        SuperScene::previousScene.reset();
        RoomGame::visibleList.clear();
        TableGame::tableOptionList.clear();
        OperatorGame::games.clear();
        OperatorGame::disableGames.clear();
        OperatorGame::disablesgamesbyuser.clear();
        cmsg::reset();
        User::cmsg = 0;
        Mail::mails20.clear(), Mail::mails21.clear(), Mail::mails22.clear();
        MsgChat::all.clear(), MsgChat::game.clear(), MsgChat::thegio.clear(), MsgChat::rieng.clear();
        PaymentManager::gamenotification = PaymentManager::discount = PaymentManager::card_enable = false;
        PaymentManager::kmMessage.clear();
        NotificationCenter::staticMessage.clear();
        ScreenState::dailyBonusData.reset();
        ScreenState::newPass.clear();
        ScreenState::paymentRawData.clear();
        ScreenState::cashoutType.clear(), ScreenState::cashoutValue.clear();
        SlotResult::soduong = SlotResult::totalWin = 0;
        SlotResult::numberLine.clear(), SlotResult::soluong.clear();
        SlotResult::checkRun = SlotResult::checkAuto = false;
        Roulette::EventSink::onSpin = nullptr;
        Roulette::EventSink::onFinish = nullptr;
        Roulette::EventSink::onAMFinish = nullptr;
        TabRequest::tabsType = STabType::XOSO;
        TabRequest::currentTabPos = 0;
        GamesLogs::current.reset();
        engine::Services::reset();
        GameApplication::start(engine::Settings::defaults());
        Strings::setEnvironment({});
        ServerClient::HOST.clear();
        ServerClient::defaultPort = 4123;
        ServerClient::signId.clear();
        ServerClient::connectTimeLimit = 6.0;
        DB::getInstance().attach(nullptr, nullptr);
        prefs.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        engine::NetProbes::install(nullptr);
        Debug::setConsole(nullptr);
    }
    FlowRig(const FlowRig&) = delete;
    FlowRig& operator=(const FlowRig&) = delete;

    // Loads the scene and runs the frames in which its controller starts.
    void open(const std::string& name) {
        engine::Scenes::load(name);
        engine.frames(2);
    }

    // Runs frames (1/60 s of game time each) until `done` holds; gives up after `limitMs` of real time.
    bool runUntil(const std::function<bool()>& done, int limitMs = 3000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A connection to the devserver signed in as `account`: the application's once its login response came.
    std::shared_ptr<ServerClient> signIn(const std::string& account, int gameId = 8005) {
        LoginInfo info{account, "secret-pw", 502, "127.0.0.1", gameId};
        GameApplication::user().loginInfo = info;
        auto client = ServerClient::create();
        if (SuperScene* scene = SuperScene::instance()) scene->setConnection(client);
        client->login(info, 0);
        return client;
    }

    // A connection that never connects and that the watchdog leaves alone (it counts as connecting): for scenes
    // that need a signed-in application but no server.
    static std::shared_ptr<ServerClient> standInConnection() {
        auto client = ServerClient::create();
        client->setOnConnecting(true);
        return client;
    }

    // The scene's controller and what it shows.
    static SuperScene* scene() { return SuperScene::instance(); }
    static SDialog* dialog() { return scene() ? scene()->dialogInstance.get() : nullptr; }
    static bool dialogShown() { return dialog() && dialog()->isShown(); }
    static std::string dialogText() {
        return dialogShown() && dialog()->content ? dialog()->content->text() : std::string();
    }
    static bool overlayShown() { return scene() && scene()->waittingDialog && scene()->waittingDialog->isShown(); }
    static bool click(const engine::Ref<engine::Button>& button) {
        return button && button->node().activeInHierarchy() && engine::testing::click(button->node());
    }
    // The button at a path below the scene's controller node.
    static engine::Button* button(const std::string& path) {
        engine::Node* n = scene() ? scene()->node().findChild(path) : nullptr;
        return n ? n->get<engine::Button>() : nullptr;
    }
    static void inject(const std::string& json) { ServiceTransportPacketProcessor::inject(json); }
    // The social network's app events by name.
    std::vector<std::string> appEvents() const {
        std::vector<std::string> names;
        for (const auto& e : social->events) names.push_back(e.name);
        return names;
    }
    // The lines of the log that hold `part`.
    std::vector<std::string> lines(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& line : log.all())
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    test_support::LineRecorder log;
    fs::path folder;
    std::shared_ptr<Probes> probes = std::make_shared<Probes>();
    std::shared_ptr<engine::Prefs> prefs;
    std::shared_ptr<engine::MemorySecretStore> secrets;
    std::shared_ptr<engine::RecordingSocialNetwork> social;
    std::unique_ptr<engine::Engine> engineOwner = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engineOwner;
    std::unique_ptr<SessionFlow> flow = std::make_unique<SessionFlow>();
};

// The lines of a devserver record that hold every one of `parts`.
inline std::vector<std::string> recorded(const test_support::DevServer& server, const std::vector<std::string>& parts) {
    return server.recordLinesWith(parts);
}

}  // namespace flowtest
