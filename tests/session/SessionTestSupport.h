#pragma once
// What the connection tests share: a devserver per test, a console that keeps the log lines, a recorder of what
// the connection hands upwards (through its class-id table and its notices), and small waits that poll instead
// of sleeping a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/MainThread.h"
#include "protocol/ProtocolObject.h"
#include "protocol/packets/SessionPackets.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/SessionContext.h"
#include "session/routing/PacketRouter.h"
#include "support/DevServer.h"
#include "support/LineRecorder.h"

namespace session_test {

inline std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/session/scenarios/" + name;
}

// Polls `done` every millisecond for at most `limitMs`.
inline bool eventually(const std::function<bool()>& done, int limitMs = 3000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Records what reaches the screens while it lives: the leave responses the test scenarios send (as the rows of
// a screen would get them), the connection's notices and app events.
class Recording {
  public:
    Recording() {
        rows = PacketRouter::rows(
            {{game::io::protocol::LeaveResponsePacket::CLASSID,
              [this](ServerClient&, Wire::ProtocolObject& packet) { handled.push_back(packet.ToString()); }}});
        reconnect = ServerClient::onForcedReconnect([this] { ++reconnects; });
        waitingShown = ServerClient::onShowWaiting([this](const std::string& text) { waiting.push_back(text); });
        roomChosen = ServerClient::onRoomChosen([this] { ++roomsChosen; });
        previousAppEvent = SessionContext::current().appEvent;
        SessionContext::current().appEvent = [this](const std::string& name) { appEvents.push_back(name); };
    }
    ~Recording() { SessionContext::current().appEvent = previousAppEvent; }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    std::vector<std::string> handled;
    int reconnects = 0;
    std::vector<std::string> waiting;
    int roomsChosen = 0;
    std::vector<std::string> appEvents;

  private:
    engine::Subscription rows, reconnect, waitingShown, roomChosen;
    std::function<void(const std::string&)> previousAppEvent;
};

// The client's log lines while it lives.
class LogLines : public test_support::LineRecorder {
  public:
    LogLines() {
        Debug::setConsole([this](Debug::Level, std::string_view line, const engine::Node*) { add(std::string(line)); });
    }
    ~LogLines() { Debug::setConsole(nullptr); }
};

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThread::markMainThread();
        events = std::make_unique<Recording>();
        GameApplication::deviceIdSource = [] { return std::string("device-7"); };
        ServerClient::signId = "test-sign-id-21-chars";
        ServerClient::connectTimeLimit = 2.0;
        ServerClient::receiveTimeLimit = 30.0;
        ServerClient::receiveQueuePackets = 10'000;
        ServerClient::receiveQueueBytes = 64.0 * 1024 * 1024;
        finishJobs();
    }

    // Lets every worker job end and runs the completion passes until the list is empty.
    static void finishJobs() {
        while (SThread::count() > 0) {
            SThread::waitAll();
            SThread::updateAll();
        }
    }
    void TearDown() override {
        finishJobs();
        engine::MainThread::drain();
        events.reset();
    }

    LoginInfo loginFor(const std::string& name, int gameId = 8005, const std::string& host = "127.0.0.1") {
        LoginInfo info;
        info.name = name;
        info.password = "secret-pw";
        info.operatorID = 502;
        info.host = host;
        info.gameID = gameId;
        return info;
    }

    std::shared_ptr<ServerClient> connect(const test_support::DevServer& server, const std::string& account,
                                          bool ipv6 = false, const std::string& host = "127.0.0.1") {
        auto client = ServerClient::create(ipv6);
        client->PORT = server.gamePort();
        client->login(loginFor(account, 8005, host), 0);
        return client;
    }

    // Lines of the devserver record that hold every one of `parts`.
    static std::vector<std::string> recorded(const test_support::DevServer& server,
                                             const std::vector<std::string>& parts) {
        return server.recordLinesWith(parts);
    }

    LogLines log;
    std::unique_ptr<Recording> events;
};

}  // namespace session_test
