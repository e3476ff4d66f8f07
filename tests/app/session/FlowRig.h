#pragma once
// What the session-flow tests share, on the shell's rig (a headless engine on its manual clock, probes that
// answer, preferences in a temporary folder and protected storage in memory, the log lines, the deployment
// settings pointed at a devserver when the test has one): every scene and template of the client, the
// application's answers to the server (SessionFlow), its start-up on those settings, and a social network that
// records its app events. Everything it changes is put back when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellRig.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/records/GamesLogs.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/PaymentManager.h"
#include "app/records/RouletteEventSink.h"
#include "app/records/ScreenState.h"
#include "app/records/SlotResult.h"
#include "app/records/TabRequest.h"
#include "app/session/SessionFlow.h"
#include "client/ClientScenes.h"
#include "engine/MainThread.h"
#include "engine/services/Services.h"
#include "session/GetIPConfig.h"
#include "session/OperatorGame.h"
#include "session/RoomGame.h"
#include "session/TableGame.h"
#include "session/cmsg.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "texts/Strings.h"

namespace flowtest {

inline std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/app/session/scenarios/" + name;
}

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

class FlowRig : public shelltest::ShellRig {
  public:
    explicit FlowRig(const test_support::DevServer* server = nullptr) : ShellRig(server) {
        engine::MainThread::markMainThread();
        resetState();
        // The application starts as the program does, on the rig's settings with a sign-in constant and a
        // short connect limit.
        engine::Settings::Sources sources;
        sources.configDir = cache / "no-config";
        sources.env = [](const std::string&) { return std::optional<std::string>(); };
        if (server) sources.overrides = server->settingOverrides();
        sources.overrides.push_back(std::string(engine::Settings::GAME_HOST) + "=127.0.0.1");
        sources.overrides.push_back(std::string(engine::Settings::SIGN_ID) + "=test-sign-id");
        sources.overrides.push_back(std::string(ServerClient::CONNECT_TIME_LIMIT) + "=2");
        GameApplication::start(engine::Settings::load(sources));
        GameApplication::deviceIdSource = [] { return std::string("device-7"); };
        GameApplication::user().loginInfo = LoginInfo{};

        social = std::make_shared<engine::RecordingSocialNetwork>();
        social->available = true;
        social->init(nullptr);
        engine::Services::current().social = social;

        ClientScenes::registerAll();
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
        resetState();
        engine::Services::reset();
        GameApplication::start(engine::Settings::defaults());
        Strings::setEnvironment({});
        ServerClient::HOST.clear();
        ServerClient::signId.clear();
        ServerClient::connectTimeLimit = 6.0;
    }
    FlowRig(const FlowRig&) = delete;
    FlowRig& operator=(const FlowRig&) = delete;

    // The state of the session the flow writes, as a fresh run has it: no user, no table game, empty records and
    // lists, no server list (every game is on the settings' game host).
    static void resetState() {
        GameApplication::setGame(nullptr);
        GameApplication::user() = User{};
        GameApplication::onReconnect = false;
        GameApplication::showRegName = false;
        GameApplication::notify_MT = 0;
        GameApplication::stakeList.clear();
        GameApplication::ccusList.clear();
        GameApplication::deviceIdSource = nullptr;
        GameApplication::boot = {};
        RoomGame::visibleList.clear();
        TableGame::tableOptionList.clear();
        OperatorGame::games.clear();
        OperatorGame::disableGames.clear();
        OperatorGame::disablesgamesbyuser.clear();
        cmsg::reset();
        User::cmsg = 0;
        Mail::mails20.clear(), Mail::mails21.clear(), Mail::mails22.clear();
        MsgChat::clearAll();
        PaymentManager::gamenotification = PaymentManager::discount = PaymentManager::card_enable = false;
        PaymentManager::sms_enable = PaymentManager::iap_ios_enable = PaymentManager::atm_enable = false;
        PaymentManager::exchange_rate_enable = PaymentManager::payment = false;
        PaymentManager::kmMessage.clear();
        NotificationCenter::staticMessage.clear();
        ScreenState::dailyBonusData.reset();
        ScreenState::newPass.clear();
        ScreenState::paymentRawData.clear();
        ScreenState::cashoutType.clear(), ScreenState::cashoutValue.clear();
        SlotResult::soduong = SlotResult::totalWin = 0;
        SlotResult::numberLine.clear(), SlotResult::soluong.clear();
        SlotResult::checkRun = SlotResult::checkAuto = false;
        TabRequest::tabsType = STabType::XOSO;
        TabRequest::currentTabPos = 0;
        GamesLogs::reset();
        GetIPConfig::listIpConfig.clear();
        GetIPConfig::getIp.reset();
    }

    // Loads the scene by name and runs the frames in which its controller starts.
    void open(const std::string& name) {
        engine::Scenes::load(name);
        engine.frames(2);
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
    static std::string dialogText() {
        return dialogShown() && dialog()->content ? dialog()->content->text() : std::string();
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

    std::shared_ptr<engine::RecordingSocialNetwork> social;
    std::unique_ptr<SessionFlow> flow = std::make_unique<SessionFlow>();
};

// The lines of a devserver record that hold every one of `parts`.
inline std::vector<std::string> recorded(const test_support::DevServer& server, const std::vector<std::string>& parts) {
    return server.recordLinesWith(parts);
}

}  // namespace flowtest
