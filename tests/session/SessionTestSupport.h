#pragma once
// What the connection tests share: a devserver per test, a console that keeps the log lines, a recorder of what
// the connection hands upwards, and small waits that poll instead of sleeping a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Debug.h"
#include "app/GameApplication.h"
#include "engine/MainThread.h"
#include "protocol/ProtocolObject.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/SessionEvents.h"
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

class RecordingEvents : public SessionEvents {
public:
    void handlePacket(ServerClient&, Wire::ProtocolObject& packet) override { handled.push_back(packet.ToString()); }
    void forcedReconnect() override { ++reconnects; }
    void appEvent(const std::string& name) override { appEvents.push_back(name); }

    std::vector<std::string> handled;
    int reconnects = 0;
    std::vector<std::string> appEvents;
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
        events = std::make_shared<RecordingEvents>();
        SessionEvents::install(events);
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
        SessionEvents::install(nullptr);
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
        std::vector<std::string> found;
        for (const auto& line : server.recordLines()) {
            bool all = true;
            for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    LogLines log;
    std::shared_ptr<RecordingEvents> events;
};

}  // namespace session_test
