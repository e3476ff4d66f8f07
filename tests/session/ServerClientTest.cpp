// The connection against devserver on loopback: sign-in, the receive loop and its queue, the processing gate,
// malformed frames, and the end of a connection.
#include "session/ServerClient.h"

#include <gtest/gtest.h>

#include "protocol/packets/SessionPackets.h"
#include "session/SessionTestSupport.h"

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
        // An account name that reads as a whole number goes out bare.
        {"0912345", 0,
         R"({"Userid":1, "Username":912345, "From":"mkarno", "gameid":8006, "deviceId":"device-7", )"
         R"("Signid":"test-sign-id-21-chars"})"},
    };
    auto client = ServerClient::create();
    for (const auto& c : cases) {
        EXPECT_EQ(client->signInDocument(loginFor(c.name), c.reg), c.expected) << c.name << " reg " << c.reg;
    }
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

TEST_F(ServerClientTest, APingIsAnsweredWithTheSameId) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "pinger");
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 1; }));
    GameApplication::isClicklogin = true;
    client->processEvents();
    EXPECT_FALSE(GameApplication::isClicklogin);
    EXPECT_TRUE(log.contains("<--------- receive: PingPacket : id[42]"));
    EXPECT_TRUE(server.waitForRecord([](auto& lines) {
        for (auto& l : lines)
            if (l.find("PingPacket") != std::string::npos && l.find("42") != std::string::npos) return true;
        return false;
    }));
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
        {"badclass", "Unknown class id: 8", 1},
        {"badenum", "Invalid enum value for ResponseStatus: 3", 0},
        {"short", "Packet too small: 4", 0},
        {"huge", "Packet too large: 16777217", 0},
        {"badutf8", "Malformed UTF-8", 0},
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

}  // namespace
