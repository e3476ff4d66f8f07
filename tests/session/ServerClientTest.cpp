// The connection against devserver on loopback: sign-in, the receive loop and its queue, the processing gate,
// malformed frames, and the end of a connection.
#include "session/ServerClient.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/services/Settings.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/SessionTestSupport.h"
#include "session/routing/TableMessageRouter.h"

using namespace session_test;

namespace {

class ServerClientTest : public SessionTest {};

TEST_F(ServerClientTest, SignInDocumentHasItsKeysInOrderAndRegOnlyForARegistration) {
    struct Case {
        std::string name;
        int reg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"alice", 0,
         R"({"Userid":1, "Username":"alice", "From":"mkarno", "gameid":8006, "deviceId":"device-7", )"
         R"("Signid":"test-sign-id-21-chars"})"},
        {"alice", 1,
         R"({"Userid":1, "Username":"alice", "From":"mkarno", "gameid":8006, "deviceId":"device-7", )"
         R"("Signid":"test-sign-id-21-chars", "Reg":1})"},
        // An account name of digits goes out as typed: 912345 would be another account.
        {"0912345", 0,
         R"({"Userid":1, "Username":"0912345", "From":"mkarno", "gameid":8006, "deviceId":"device-7", )"
         R"("Signid":"test-sign-id-21-chars"})"},
    };
    auto client = ServerClient::create();
    for (const auto& c : cases) {
        EXPECT_EQ(client->signInDocument(loginFor(c.name), c.reg, "device-7"), c.expected)
            << c.name << " reg " << c.reg;
    }
}

TEST_F(ServerClientTest, TheDeploymentSettingsConfigureEveryNewConnection) {
    engine::Settings::Sources sources;
    sources.configDir = std::filesystem::temp_directory_path() / "no-such-ferro-config";
    sources.env = [](const std::string&) { return std::optional<std::string>(); };
    sources.overrides = {"game_host=games.example",    "game_port=4999",          "sign_id=abcdefghijklmnopqrstu",
                         "connect_time_limit=2.5",     "receive_time_limit=12.5", "receive_queue_packets=300",
                         "receive_queue_bytes=1048576"};
    ServerClient::configure(engine::Settings::load(sources));
    EXPECT_EQ(ServerClient::HOST, "games.example");
    EXPECT_EQ(ServerClient::signId, "abcdefghijklmnopqrstu");
    EXPECT_EQ(ServerClient::connectTimeLimit, 2.5);
    EXPECT_EQ(ServerClient::receiveTimeLimit, 12.5);
    EXPECT_EQ(ServerClient::receiveQueuePackets, 300);
    EXPECT_EQ(ServerClient::receiveQueueBytes, 1048576.0);
    EXPECT_EQ(ServerClient::create()->PORT, 4999);

    sources.overrides = {};
    ServerClient::configure(engine::Settings::load(sources));
    EXPECT_EQ(ServerClient::create()->PORT, 4123);
    EXPECT_EQ(ServerClient::connectTimeLimit, 2.5);  // a setting left out keeps what was there
}

TEST_F(ServerClientTest, LoginSendsTheSignInRequestWithPasswordAndOperatorButLogsNeither) {
    test_support::DevServer server(scenario("session.json"));
    auto client = ServerClient::create();
    EXPECT_EQ(client->gameId, 8006);
    client->PORT = server.gamePort();
    client->login(loginFor("quiet", 8005), 1);

    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(client->isOnConnecting());
    EXPECT_EQ(client->gameId, 8005);
    EXPECT_EQ(client->connectedIP(), "127.0.0.1");
    ASSERT_TRUE(server.waitForRecord([](auto& lines) {
        for (auto& l : lines)
            if (l.find("LoginRequestPacket") != std::string::npos) return true;
        return false;
    }));
    auto login = recorded(server, {"LoginRequestPacket"});
    ASSERT_EQ(login.size(), 1u);
    EXPECT_NE(login[0].find("secret-pw"), std::string::npos);
    EXPECT_NE(login[0].find("502"), std::string::npos);
    EXPECT_NE(login[0].find(R"(\"Reg\":1)"), std::string::npos) << login[0];
    EXPECT_NE(login[0].find(R"(\"gameid\":8005)"), std::string::npos) << login[0];

    EXPECT_TRUE(log.contains("login host: 127.0.0.1"));
    EXPECT_TRUE(log.contains("login game host: 8005"));
    EXPECT_TRUE(log.contains("---------> send: LoginRequestPacket"));
    EXPECT_FALSE(log.contains("secret-pw"));
    EXPECT_FALSE(log.contains("test-sign-id-21-chars"));
}

TEST_F(ServerClientTest, ASecondLoginOnALiveConnectionOnlySendsAnotherSignIn) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    client->login(loginFor("quiet"), 0);
    ASSERT_TRUE(server.waitForRecord([](auto& lines) {
        int n = 0;
        for (auto& l : lines) n += l.find("LoginRequestPacket") != std::string::npos;
        return n == 2;
    }));
    EXPECT_EQ(log.count("login host: "), 1);
}

TEST_F(ServerClientTest, TheIpv6ConnectionSignsInOverIpv6) {
    test_support::DevServer server(scenario("session.json"));
    if (!server.hasIpv6()) GTEST_SKIP() << "no IPv6 loopback on this machine";
    auto client = connect(server, "quiet", true, "::1");
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(server.waitForRecord([](auto& lines) {
        for (auto& l : lines)
            if (l.find("LoginRequestPacket") != std::string::npos) return true;
        return false;
    }));
}

TEST_F(ServerClientTest, ARefusedConnectLeavesTheClientUnconnectedAndDropsTheSignIn) {
    int port;
    {
        test_support::DevServer server(scenario("silent.json"));
        port = server.gamePort();
    }  // nothing listens there any more
    auto client = ServerClient::create();
    client->PORT = port;
    client->login(loginFor("nobody"), 0);
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(client->isOnConnecting());
    SThread::waitAll();
    EXPECT_TRUE(log.contains("socket not sent"));
}

TEST_F(ServerClientTest, ASilentServerKeepsTheSignInPending) {
    test_support::DevServer server(scenario("silent.json"));
    auto client = connect(server, "anyone");
    EXPECT_TRUE(client->isConnected());
    for (int step = 0; step < 20; ++step) client->processEvents();
    EXPECT_TRUE(client->isOnConnecting());
    EXPECT_TRUE(events->handled.empty());
}

// Every ping of the server reaches the queue and is answered with its id, whatever the id.
TEST_F(ServerClientTest, APingIsAnsweredWithTheSameId) {
    test_support::DevServer server(scenario("session.json"));
    for (const auto& [account, id] : {std::pair{"pinger", "42"}, std::pair{"highpinger", "2135970305"}}) {
        auto client = connect(server, account);
        ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 1; })) << account;
        GameApplication::isClicklogin = true;
        client->processEvents();
        EXPECT_FALSE(GameApplication::isClicklogin);
        EXPECT_TRUE(log.contains(std::string("<--------- receive: PingPacket : id[") + id + "]"));
        EXPECT_TRUE(server.waitForRecord([&](auto& lines) {
            for (auto& l : lines)
                if (l.find("PingPacket") != std::string::npos &&
                    l.find(std::string(":") + id + "}") != std::string::npos)
                    return true;
            return false;
        })) << account;
    }
}

TEST_F(ServerClientTest, OnePacketPerStepOldestFirstAndNoneWhileTheGateIsClosed) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "three");
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 3; }));

    client->lockProcessing();
    for (int step = 0; step < 5; ++step) client->processEvents();
    EXPECT_EQ(client->queuedPackets(), 3u);
    EXPECT_TRUE(log.contains("lockProcessing"));

    client->unLockProcessing();
    client->processEvents();  // the ping, answered by the connection itself
    EXPECT_EQ(client->queuedPackets(), 2u);
    client->processEvents();
    ASSERT_EQ(events->handled.size(), 1u);
    EXPECT_NE(events->handled[0].find("tableid[2]"), std::string::npos);
    client->processEvents();
    ASSERT_EQ(events->handled.size(), 2u);
    EXPECT_NE(events->handled[1].find("tableid[3]"), std::string::npos);
    client->processEvents();
    EXPECT_EQ(events->handled.size(), 2u);
}

TEST_F(ServerClientTest, IgnoreAllEventsEmptiesTheQueue) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "three");
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 3; }));
    client->ignoreAllEvents();
    EXPECT_EQ(client->queuedPackets(), 0u);
    client->processEvents();
    EXPECT_TRUE(events->handled.empty());
}

TEST_F(ServerClientTest, FramesCutIntoOneBytePiecesAreDecodedWhole) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "split");
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 2; }));
    client->processEvents();
    client->processEvents();
    ASSERT_EQ(events->handled.size(), 1u);
    EXPECT_EQ(events->handled[0], "LeaveResponsePacket : tableid[6] status[OK] code[0]");
    EXPECT_TRUE(client->isConnected());
}

// A still window sleeps on the main thread's wait: a packet that arrives wakes it at once, and so does the server
// closing the link (the watchdog's turn), each some 300 ms after the last, far sooner than the 2 s waited.
TEST_F(ServerClientTest, APacketAndTheServerClosingWakeTheMainThreadsWait) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "late");
    using Steady = std::chrono::steady_clock;
    auto wakeUntil = [](const std::function<bool()>& done) {
        const auto from = Steady::now(), limit = from + std::chrono::seconds(2);
        while (!done() && Steady::now() < limit) {
            engine::MainThread::takeWake();  // what woke it before (the connect, the sign-in's write)
            if (done()) break;
            engine::MainThread::waitForWake(std::chrono::duration<double>(limit - Steady::now()).count());
        }
        return std::chrono::duration<double>(Steady::now() - from).count();
    };
    EXPECT_LT(wakeUntil([&] { return client->queuedPackets() == 1; }), 1.0);
    EXPECT_EQ(client->queuedPackets(), 1u);
    EXPECT_LT(wakeUntil([&] { return !client->isConnected(); }), 1.0);
    EXPECT_FALSE(client->isConnected());
}

TEST_F(ServerClientTest, TheServerClosingEndsTheConnectionAndKeepsWhatWasQueued) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "closer");
    ASSERT_TRUE(eventually([&] { return !client->isConnected(); }));
    EXPECT_EQ(client->queuedPackets(), 1u);
    client->processEvents();
    EXPECT_EQ(events->handled.size(), 1u);
}

TEST_F(ServerClientTest, AMalformedFrameEndsTheConnectionWithItsFailureLogged) {
    struct Case {
        std::string account;
        std::string failure;
        std::size_t keptQueued;
    };
    const std::vector<Case> cases = {
        {"badclass", "Unknown class id: 8", 1},     {"badenum", "Invalid enum value for ResponseStatus: 3", 0},
        {"short", "Packet too small: 4", 0},        {"huge", "Packet too large: 16777217", 0},
        {"truncated", "Unexpected end of data", 0}, {"badutf8", "Malformed UTF-8", 0},
    };
    test_support::DevServer server(scenario("session.json"));
    for (const auto& c : cases) {
        LogLines lines;
        auto client = connect(server, c.account);
        EXPECT_TRUE(eventually([&] { return !client->isConnected(); })) << c.account;
        EXPECT_EQ(client->queuedPackets(), c.keptQueued) << c.account;
        EXPECT_TRUE(lines.contains(c.failure)) << c.account << " did not log " << c.failure;
    }
}

// A server that starts a frame and stops, or sends it a byte at a time, would hold the connection (and what it
// announced) for ever. The limit here is short; each wait below has its own deadline.
TEST_F(ServerClientTest, AFrameNotWholeWithinTheReceiveTimeLimitEndsTheConnection) {
    struct Case {
        std::string account;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"stalledheader", "receive time limit passed: 3 of the 5 header bytes of a frame arrived in 0.2 s"},
        {"stalledbody", "receive time limit passed: 11 of the 16777215 bytes of a frame arrived in 0.2 s"},
        // The header, then a byte every 50 ms for five seconds: no gap is near the limit, the frame far past it.
        {"dribble", " of the 512 bytes of a frame arrived in 0.2 s"},
    };
    ServerClient::receiveTimeLimit = 0.2;
    test_support::DevServer server(scenario("session.json"));
    for (const auto& c : cases) {
        LogLines lines;
        auto client = connect(server, c.account);
        EXPECT_TRUE(eventually([&] { return !client->isConnected(); })) << c.account;
        EXPECT_TRUE(lines.contains(c.logged)) << c.account << " did not log " << c.logged;
        EXPECT_EQ(client->queuedPackets(), 0u) << c.account;
    }
}

// The client sends nothing of its own on a quiet connection: a server that says nothing after the sign-in, past
// the receive time limit (which a frame under way alone is held to), gets no ping and keeps its connection.
TEST_F(ServerClientTest, AQuietConnectionIsNeitherPingedNorDropped) {
    ServerClient::receiveTimeLimit = 0.2;
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int step = 0; step < 5; ++step) client->processEvents();
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(recorded(server, {"PingPacket"}).empty());
}

TEST_F(ServerClientTest, ASignInAfterTheReceiveStalledStartsAFreshConnection) {
    ServerClient::receiveTimeLimit = 0.2;
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "stalledheader");
    ASSERT_TRUE(eventually([&] { return !client->isConnected(); }));
    client->login(loginFor("pinger"), 0);
    EXPECT_TRUE(client->isConnected());
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 1; }));
    client->processEvents();
    EXPECT_TRUE(log.contains("<--------- receive: PingPacket : id[42]"));
    EXPECT_EQ(log.count("login host: "), 2);
}

TEST_F(ServerClientTest, AFloodPastTheQueueLimitsEndsTheConnectionAndKeepsWhatFits) {
    struct Case {
        const char* name;
        int packets;
        double bytes;
        std::size_t kept;
    };
    // The flood is 20 frames of 14 bytes, sent in one write.
    const Case cases[] = {
        {"packet limit", 5, 1 << 20, 5},
        {"byte limit", 1000, 100, 7},
    };
    test_support::DevServer server(scenario("session.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerClient::receiveQueuePackets = c.packets;
        ServerClient::receiveQueueBytes = c.bytes;
        LogLines lines;
        auto client = connect(server, "flood");
        EXPECT_TRUE(eventually([&] { return !client->isConnected(); }));
        EXPECT_TRUE(lines.contains("received-packet queue full"));
        ASSERT_EQ(client->queuedPackets(), c.kept);
        for (std::size_t i = 0; i < c.kept; ++i) client->processEvents();
        EXPECT_EQ(client->queuedPackets(), 0u);
        events->handled.clear();
    }
    // Within the limits (just), or with none (0), the same flood is only traffic.
    for (auto [packets, bytes] : {std::pair{20, 20.0 * 14}, std::pair{0, 0.0}}) {
        ServerClient::receiveQueuePackets = packets;
        ServerClient::receiveQueueBytes = bytes;
        auto client = connect(server, "flood");
        EXPECT_TRUE(eventually([&] { return client->queuedPackets() == 20; })) << packets;
        EXPECT_TRUE(client->isConnected()) << packets;
    }
}

// Players' chat relayed in a burst of 10,000 lines, then one table event: the chat does not count against the
// queue's limits (the connection stands), the lines that found room are shown in turn and the rest of the burst is
// dropped, so the table event is handed on within a second of fixed steps.
TEST_F(ServerClientTest, AChatFloodNeitherEndsTheConnectionNorHoldsUpTheTable) {
    const int lines = 10'000;
    std::string sends;
    for (int i = 0; i < lines; ++i)
        sends += fmt::format(
            R"({{"table": {{"evt": "chattable", "Name": "bob", "Data": "line {}", "T": ""}}, "tableid": 4}},)", i);
    sends += R"({"class": "LeaveResponsePacket", "fields": {"tableid": 4, "status": "OK", "code": 0}})";
    const auto path = std::filesystem::temp_directory_path() / fmt::format("chat-flood-{}.json", ::getpid());
    std::ofstream(path) << R"({"steps": [{"expect": "LoginRequestPacket"}, {"send": [)" << sends
                        << R"(], "together": true}, {"hang": true}]})";
    test_support::DevServer server(path.string());
    std::filesystem::remove(path);
    auto client = connect(server, "talker");
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 33; }, 10000));
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(log.count("relayed chat comes faster than it is shown: 32 lines wait"), 1) << "one line a burst";

    auto chatShown = [&] { return log.count("\"evt\":\"chattable\""); };
    int steps = 0;
    while (events->handled.empty() && steps < 50) {
        client->processEvents();
        ++steps;
    }
    ASSERT_EQ(events->handled.size(), 1u) << "the table event within a second";
    EXPECT_NE(events->handled[0].find("tableid[4]"), std::string::npos);
    EXPECT_EQ(steps, 33);
    EXPECT_EQ(chatShown(), 32);
    EXPECT_TRUE(log.contains("\"line 31\""));
    EXPECT_FALSE(log.contains("\"line 32\"")) << "dropped";
    EXPECT_EQ(client->queuedPackets(), 0u);
    EXPECT_TRUE(client->isConnected());
}

// Relayed chat on the service channel ("16") and the table's together, in two floods of 10,000 lines each: neither
// counts against the queue's limits, 32 lines wait and the rest is dropped, and a flood that goes on while the main
// thread takes a line now and then is one burst with one log line. The table events behind it are handed on.
TEST_F(ServerClientTest, ARelayedChatFloodOnEitherChannelIsPacedWithOneLogLine) {
    auto flood = [](int from, int lines, const char* marker) {
        std::string sends;
        for (int i = from; i < from + lines; ++i)
            sends +=
                i % 2
                    ? fmt::format(R"({{"service": {{"evt": "16", "T": 1, "N": "bob#03", "D": "line {}"}}}},)", i)
                    : fmt::format(
                          R"({{"table": {{"evt": "chattable", "Name": "bob", "Data": "line {}", "T": ""}}, "tableid": 4}},)",
                          i);
        return sends + marker;
    };
    const auto path = std::filesystem::temp_directory_path() / fmt::format("relayed-flood-{}.json", ::getpid());
    std::ofstream(path)
        << R"({"steps": [{"expect": "LoginRequestPacket"}, {"send": [)"
        << flood(0, 10'000, R"({"class": "LeaveResponsePacket", "fields": {"tableid": 4, "status": "OK", "code": 0}})")
        << R"(], "together": true}, {"expect": "service", "evt": "uag"}, {"send": [)"
        << flood(10'000, 10'000,
                 R"({"class": "LeaveResponsePacket", "fields": {"tableid": 5, "status": "OK", "code": 0}})")
        << R"(], "together": true}, {"hang": true}]})";
    test_support::DevServer server(path.string());
    std::filesystem::remove(path);
    ServerClient::receiveQueuePackets = 100;
    auto client = connect(server, "talker");
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 33; }, 10000));
    client->processEvents();  // the first line is shown: one place is free
    client->sendUAG();        // the cue of the second flood
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 34; }, 10000));
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(log.count("relayed chat comes faster than it is shown"), 1) << "one line for the burst";

    for (int step = 0; step < 40 && events->handled.size() < 2; ++step) client->processEvents();
    ASSERT_EQ(events->handled.size(), 2u);
    EXPECT_NE(events->handled[1].find("tableid[5]"), std::string::npos);
    EXPECT_EQ(log.count("\"evt\":\"16\"") + log.count("\"evt\":\"chattable\""), 33) << "the lines that found room";
    EXPECT_TRUE(log.contains("\"line 10000\"")) << "the place freed between the floods";
    EXPECT_EQ(client->queuedPackets(), 0u);
    EXPECT_TRUE(client->isConnected());
}

TEST_F(ServerClientTest, AConnectThatHangsIsAbandonedAtTheTimeLimit) {
    // A listener whose accept queue is full: the kernel drops further connection requests, so a connect to it
    // neither succeeds nor fails until its retries run out.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }

    ServerClient::connectTimeLimit = 0.2;
    auto client = ServerClient::create();
    client->PORT = ntohs(address.sin_port);
    auto started = std::chrono::steady_clock::now();
    client->login(loginFor("late"), 0);
    auto waited = std::chrono::steady_clock::now() - started;

    EXPECT_FALSE(client->isConnected());
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_TRUE(log.contains("connect time limit passed"));
    SThread::waitAll();
    EXPECT_TRUE(log.contains("socket not sent"));
    for (int fd : fillers) ::close(fd);
    ::close(listener);
}

TEST_F(ServerClientTest, AGameSwitchSignsInOnAWorkerAfterItsPause) {
    test_support::DevServer server(scenario("session.json"));
    ServerClient::changeGamePauseMs = 50;
    auto client = ServerClient::create();
    client->PORT = server.gamePort();
    client->loginChangeGame(loginFor("quiet", 8012));
    EXPECT_FALSE(client->isConnected());  // returned at once, before the pause ended
    EXPECT_TRUE(eventually([&] { return client->isOnConnecting(); }));
    ASSERT_TRUE(server.waitForRecord([](auto& lines) {
        for (auto& l : lines)
            if (l.find("LoginRequestPacket") != std::string::npos) return true;
        return false;
    }));
    auto login = recorded(server, {"LoginRequestPacket"});
    EXPECT_EQ(login[0].find("Reg"), std::string::npos);
    EXPECT_NE(login[0].find(R"(\"gameid\":8012)"), std::string::npos) << login[0];
    EXPECT_EQ(client->gameId, 8012);
    finishJobs();
    ServerClient::changeGamePauseMs = 2000;
}

TEST_F(ServerClientTest, A64KiBFrameArrivingInOneBytePiecesIsDecodedOnce) {
    // The scenario is written here: it cuts one table message of 64 KiB after every byte.
    std::string pad(65'400, 'x');
    std::string offsets;
    auto folder = std::filesystem::temp_directory_path() / ("big-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = folder / "big.json";
    {
        // A cut after each of the first 65,000 bytes (the header among them); the last few hundred go at once.
        for (int cut = 1; cut < 65'000; ++cut) offsets += (cut > 1 ? "," : "") + std::to_string(cut);
        std::ofstream out(path);
        out << R"({"steps": [{"expect": "LoginRequestPacket"}, )"
            << R"({"send": [{"table": {"evt": "big", "pad": ")" << pad << R"("}, "tableid": 4, "pid": 9}], )"
            << R"("split": [)" << offsets << R"(], "gap_ms": 0}, {"hang": true}]})";
    }
    {
        std::vector<std::size_t> padSizes;
        engine::Subscription rows = TableMessageRouter::commonRows(
            {{"big", [&](const JSONNode& m) { padSizes.push_back(m.getString("pad").size()); }}});
        test_support::DevServer server(path.string());
        auto client = connect(server, "big");
        ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 1; }, 20000));
        client->processEvents();
        EXPECT_EQ(padSizes, std::vector<std::size_t>{pad.size()});
        EXPECT_EQ(client->tableId, 4);
        EXPECT_TRUE(log.contains("<--------- receive: GameTransportPacket : tableid[4] pid[9]"));
        EXPECT_TRUE(client->isConnected());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
