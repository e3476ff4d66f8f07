// The scene base's pump and watchdog on the engine's manual clock: the ping cycle and its limit, the no-internet
// dialog that stops the pump, and reconnection against devserver on loopback, one at a time, in a table scene
// only after the user's OK.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "app/ShellRig.h"
#include "engine/Time.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/services/Services.h"
#include "protocol/packets/SessionPackets.h"
#include "table/GameScene.h"
#include "texts/Strings.h"

using namespace shelltest;

namespace {

// A scene the watchdog watches (not the login or loading scene).
class PlainScene : public SuperScene {};
// A scene that pings but never reconnects.
class QuietScene : public SuperScene {
  public:
    bool isLoadingScene() const override { return true; }
};

std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/app/scenarios/" + name;
}

const Strings& texts() {
    return *Strings::instance();
}

// Record lines of devserver that hold every part.
int recorded(const test_support::DevServer& server, const std::vector<std::string>& parts) {
    int n = 0;
    for (const auto& line : server.recordLines()) {
        bool all = true;
        for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
        n += all;
    }
    return n;
}

std::string connectionNo(int n) {
    return "\"connection\":" + std::to_string(n) + ",";
}

TEST(PingCycleTest, APingRepeatsFiveSecondsAfterEachAnswerAndTheLoginSceneNeverPings) {
    ShellRig rig;
    rig.probes->autoAnswer = false;
    rig.open<TestLoginScene>();
    rig.engine.advance(12);
    EXPECT_TRUE(rig.probes->pings().empty());

    SuperScene& scene = rig.open<QuietScene>();
    rig.engine.advance(4.9);
    EXPECT_TRUE(rig.probes->pings().empty());
    rig.engine.advance(0.2);
    ASSERT_EQ(rig.probes->pings().size(), 1u);
    // Without a connection the ping goes to the public address of the settings.
    EXPECT_EQ(rig.probes->pings()[0]->address(), GameApplication::setting(engine::Settings::PING_ADDRESS));
    EXPECT_TRUE(rig.log.contains("start checkPing " + rig.probes->pings()[0]->address()));
    rig.engine.advance(2);
    rig.probes->answerAll();  // answered 7 s after the scene started: the next one 5 s later
    rig.engine.advance(4.9);
    EXPECT_EQ(rig.probes->pings().size(), 1u);
    rig.engine.advance(0.2);
    EXPECT_EQ(rig.probes->pings().size(), 2u);
    EXPECT_FALSE(scene.showLostInternetConnection());
}

// A ping unanswered for 35 s is lost internet: the dialog opens and the pump stops (no packet, no worker
// completion), even if the network comes back, until its OK leads to the login scene.
TEST(PingCycleTest, APingUnansweredFor35SecondsStopsThePumpUntilTheDialogLeadsToTheLoginScene) {
    ShellRig rig;
    rig.probes->autoAnswer = false;
    SuperScene& scene = rig.open<QuietScene>();
    for (const char* name :
         {SuperScene::TRACKER_OBJECT, SuperScene::LIBS_OBJECT, engine::RecordingErrorReporting::OBJECT_NAME})
        engine::Node::create(name).setPersistent(true);
    rig.engine.advance(5.1);
    ASSERT_TRUE(scene.ping());
    double started = scene.pingStartTime();
    rig.engine.advance(started + 34.95 - engine::Time::timeExact());
    EXPECT_FALSE(scene.showLostInternetConnection());
    rig.engine.advance(0.1);
    EXPECT_TRUE(scene.showLostInternetConnection());
    EXPECT_TRUE(rig.shows(texts().dialog_common_require_internet()));
    EXPECT_TRUE(rig.log.contains("No Internet :("));

    SThread::run([] {});
    SThread::waitAll();
    rig.probes->answerAll();
    rig.engine.advance(1);
    EXPECT_EQ(SThread::count(), 1u) << "no worker completion runs while the dialog is open";
    EXPECT_EQ(rig.probes->pings().size(), 1u);

    ASSERT_TRUE(ShellRig::click(ShellRig::dialog()->positive));
    rig.engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
    for (const char* name :
         {SuperScene::TRACKER_OBJECT, SuperScene::LIBS_OBJECT, engine::RecordingErrorReporting::OBJECT_NAME})
        EXPECT_EQ(engine::Node::find(name), nullptr) << name;
}

// Reachability is tested in every scene, the login scene too.
TEST(PingCycleTest, AnUnreachableNetworkOpensTheNoInternetDialogInEveryScene) {
    ShellRig rig;
    rig.open<TestLoginScene>();
    rig.engine.advance(1);
    EXPECT_FALSE(ShellRig::dialogShown());
    rig.probes->setReachability(engine::Reachability::NotReachable);
    rig.engine.advance(0.05);
    EXPECT_TRUE(SuperScene::instance()->showLostInternetConnection());
    EXPECT_TRUE(rig.shows(texts().dialog_common_require_internet()));
}

// No server listens on port 1 of loopback: each sign-in fails at its connect.
class UnansweredReconnectTest : public ::testing::Test {
  protected:
    void SetUp() override { ServerClient::defaultPort = 1; }
    ShellRig rig;
};

TEST_F(UnansweredReconnectTest, NoReconnectionInTheFirstTwoSecondsThenOneAtATime) {
    SuperScene& scene = rig.open<PlainScene>();
    rig.engine.advance(1.95);
    EXPECT_FALSE(rig.log.contains("reconnecting.."));
    EXPECT_EQ(scene.connection(), nullptr);
    rig.engine.advance(0.1);
    EXPECT_EQ(rig.log.count("PlainScene reconnecting.."), 1);
    EXPECT_NE(scene.connection(), nullptr);
    EXPECT_TRUE(ShellRig::overlayShown());
    EXPECT_TRUE(rig.shows(texts().common_waitingdialog_loading()));
    auto first = scene.connection();
    rig.engine.advance(15);
    EXPECT_EQ(rig.log.count("reconnecting.."), 1) << "a second failure starts nothing while one is under way";
    EXPECT_EQ(scene.connection(), first);
}

TEST_F(UnansweredReconnectTest, TheLoginAndLoadingScenesAndADebugBuildNeverReconnectButStillPing) {
    rig.open<TestLoginScene>();
    rig.engine.advance(5);
    rig.open<QuietScene>();
    rig.engine.advance(5);
    EXPECT_FALSE(rig.log.contains("reconnecting.."));
    GameApplication::DEBUG_ON = true;
    SuperScene& scene = rig.open<PlainScene>();
    rig.engine.advance(6);
    EXPECT_FALSE(rig.log.contains("reconnecting.."));
    EXPECT_EQ(scene.connection(), nullptr);
    EXPECT_EQ(rig.probes->pings().size(), 2u);  // the loading scene's and this one's
    EXPECT_TRUE(rig.log.contains("Start a new Scene: PlainScene"));
}

// A loopback listener whose backlog is full: a connect to it is never answered (its SYN is dropped) until the
// connect's own limit ends it.
class SilentHost {
  public:
    SilentHost() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 0);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers_.push_back(fd);
        }
    }
    ~SilentHost() {
        for (int fd : fillers_) ::close(fd);
        ::close(listener_);
    }
    int port = 0;

  private:
    int listener_ = -1;
    std::vector<int> fillers_;
};

// The reconnect's connect waits for a host that never answers: frames go on being drawn all the while, with the
// overlay up from the first of them.
TEST(ReconnectTest, TheWindowKeepsDrawingWhileTheReconnectWaitsForAHostThatNeverAnswers) {
    SilentHost host;
    ShellRig rig;
    ServerClient::defaultPort = host.port;
    ServerClient::connectTimeLimit = 3;
    SuperScene& scene = rig.open<PlainScene>();
    rig.engine.advance(2.1);
    ASSERT_EQ(rig.log.count("reconnecting.."), 1);
    EXPECT_TRUE(ShellRig::overlayShown());
    ASSERT_NE(scene.connection(), nullptr);
    const std::size_t before = rig.engine.headless()->framesPresented();
    ASSERT_TRUE(ShellRig::waitReal(
        [&] {
            rig.engine.frames(1);
            return rig.log.contains("connect time limit passed");
        },
        10000));
    const std::size_t drawn = rig.engine.headless()->framesPresented() - before;
    std::printf("frames drawn while the reconnect waited for the silent host: %zu\n", drawn);
    EXPECT_GT(drawn, 10u) << "the main thread waited for the connect";
    EXPECT_TRUE(ShellRig::overlayShown());
    ServerClient::connectTimeLimit = 6.0;
}

// The connection the application signed in with, taken by the next scene.
std::shared_ptr<ServerClient> signedIn(ShellRig& rig) {
    auto client = ServerClient::create();
    client->login(GameApplication::user().loginInfo, 0);
    EXPECT_TRUE(ShellRig::waitReal([&] { return client->queuedPackets() >= 1; }));
    GameApplication::setConnection(client);
    return client;
}

// The server drops the connection; the scene signs in again on a new one, which the second connection answers.
TEST(ReconnectTest, ADroppedConnectionIsFollowedByAFreshSignInOnTheSecondConnection) {
    test_support::DevServer server(scenario("dropped.json"));
    ShellRig rig(&server);
    auto first = signedIn(rig);
    SuperScene& scene = rig.open<PlainScene>();
    ASSERT_TRUE(rig.runUntil([&] { return !first->isOnConnecting(); }));  // the login response went through
    first->sendPacket(game::io::protocol::PingPacket(42));                // devserver drops the connection on it
    ASSERT_TRUE(ShellRig::waitReal([&] { return !first->isConnected(); }));
    rig.engine.advance(2.1);
    EXPECT_EQ(rig.log.count("reconnecting.."), 1);
    ASSERT_NE(scene.connection(), first);
    EXPECT_TRUE(ShellRig::overlayShown());
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return recorded(server, {connectionNo(2), "LoginRequestPacket"}) == 1;
    }));
    auto second = scene.connection();
    ASSERT_TRUE(rig.runUntil([&] { return !second->isOnConnecting(); }));
    EXPECT_TRUE(second->isConnected());
    rig.engine.advance(5);
    EXPECT_EQ(rig.log.count("reconnecting.."), 1);
    EXPECT_EQ(recorded(server, {"LoginRequestPacket"}), 2);
    // The ping now goes to the connection's address.
    ASSERT_FALSE(rig.probes->pings().empty());
    EXPECT_EQ(rig.probes->pings().back()->address(), "127.0.0.1");
}

// The second connection is dropped too: nothing more happens until the overlay's limit; its Retry signs in a third
// time, and when that one does not end the wait either, the lost-connection dialog opens.
TEST(ReconnectTest, OneRetryAfterTheOverlaysLimitThenTheLostConnectionDialog) {
    test_support::DevServer server(scenario("dropped_twice.json"));
    ShellRig rig(&server);
    auto first = signedIn(rig);
    SuperScene& scene = rig.open<PlainScene>();
    ASSERT_TRUE(rig.runUntil([&] { return !first->isOnConnecting(); }));
    first->sendPacket(game::io::protocol::PingPacket(42));
    ASSERT_TRUE(ShellRig::waitReal([&] { return !first->isConnected(); }));
    rig.engine.advance(2.1);
    auto second = scene.connection();
    // The second sign-in runs on a worker: it reaches the server, which drops it too.
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return recorded(server, {"LoginRequestPacket"}) == 2; }));
    ASSERT_TRUE(ShellRig::waitReal([&] { return !second->isConnected(); }));
    rig.engine.advance(10);
    EXPECT_EQ(rig.log.count("reconnecting.."), 1);
    EXPECT_EQ(recorded(server, {"LoginRequestPacket"}), 2);
    EXPECT_FALSE(ShellRig::overlay()->retryShown());

    rig.engine.advance(10);  // 20 s since the overlay showed
    WaitingDialog& overlay = *ShellRig::overlay();
    ASSERT_TRUE(overlay.retryShown());
    ASSERT_TRUE(ShellRig::click(overlay.retry));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return recorded(server, {"LoginRequestPacket"}) == 3; }));
    EXPECT_NE(scene.connection(), second);
    rig.engine.advance(20.1);
    EXPECT_FALSE(ShellRig::overlayShown());
    EXPECT_TRUE(rig.shows(texts().common_network_lost_connection()));
    EXPECT_TRUE(rig.shows(texts().dialog_common_reconnect()));
    EXPECT_EQ(GameApplication::user().loginInfo.gameID, 8005);
}

// In a table scene the user first reads the lost-connection text; the table messages still waiting are dropped at
// once, and the new sign-in starts only on OK.
TEST(ReconnectTest, ATableSceneWaitsForTheUsersOkAndDropsTheWaitingTableMessages) {
    test_support::DevServer server(scenario("table_dropped.json"));
    ShellRig rig(&server);
    auto first = signedIn(rig);
    SuperScene& scene = rig.open<GameScene>();
    EXPECT_EQ(GameApplication::gameScene(), &scene);
    ASSERT_TRUE(rig.runUntil([&] { return !first->isOnConnecting(); }));
    first->lockProcessing();
    first->sendPacket(game::io::protocol::PingPacket(42));
    ASSERT_TRUE(ShellRig::waitReal([&] { return first->queuedPackets() >= 3 && !first->isConnected(); }));
    rig.engine.advance(2.1);
    EXPECT_EQ(rig.log.count("reconnecting.."), 1);
    EXPECT_EQ(first->queuedPackets(), 0u);
    EXPECT_EQ(scene.connection(), first) << "no new sign-in before the user's OK";
    EXPECT_FALSE(ShellRig::overlayShown());
    EXPECT_TRUE(rig.shows(texts().common_network_lost_connection()));
    rig.engine.advance(3);
    EXPECT_EQ(recorded(server, {"LoginRequestPacket"}), 1);

    ASSERT_TRUE(ShellRig::click(ShellRig::dialog()->positive));
    EXPECT_NE(scene.connection(), first);
    EXPECT_TRUE(ShellRig::overlayShown());
    EXPECT_TRUE(server.waitForRecord([&](const auto&) {
        return recorded(server, {connectionNo(2), "LoginRequestPacket"}) == 1;
    }));
}

// How a quiet table connection is judged. The client never pings: it answers the server's pings. Once its server
// has pinged at an interval, a silence of three such intervals loses the connection; a server that never pings (or
// pinged once, which tells no interval) keeps it however long it says nothing, until the socket itself ends (here
// devserver goes away). Either way the table then shows the lost-connection dialog. The silences are of the
// manual clock; the server's pings come 10 s apart on it.
struct QuietServer {
    const char* about;
    const char* scenario;
    int pings;  // the server's pings the test lets come, each after the client's answer to the one before
    bool lost;  // by the silence; else kept until the socket ends
};

class QuietConnectionTest : public ::testing::TestWithParam<QuietServer> {};

TEST_P(QuietConnectionTest, IsLostOnlyWhenTheServersOwnPingsStop) {
    const QuietServer& quiet = GetParam();
    auto server = std::make_unique<test_support::DevServer>(scenario(quiet.scenario));
    ShellRig rig(server.get());
    auto first = signedIn(rig);
    rig.open<GameScene>();
    ASSERT_TRUE(rig.runUntil([&] { return !first->isOnConnecting(); }));
    for (int i = 1; i <= quiet.pings; ++i) {
        ASSERT_TRUE(ShellRig::waitReal([&] { return first->queuedPackets() >= 1; })) << "ping " << i;
        // The ping is seen and answered in the first step.
        rig.engine.advance(i < quiet.pings ? 10 : 0.1);
        if (i < quiet.pings) first->sendUAG();  // the scenario's cue for the next ping
    }
    rig.engine.advance(29.8);
    EXPECT_TRUE(first->isConnected()) << "nearly three intervals of silence";
    if (quiet.lost) {
        rig.engine.advance(0.3);
        ASSERT_TRUE(ShellRig::waitReal([&] { return !first->isConnected(); }));
        EXPECT_EQ(rig.log.count("the server's pings stopped: nothing came for 30."), 1);
    } else {
        rig.engine.advance(70.1);
        EXPECT_TRUE(first->isConnected()) << "100 s of silence";
        EXPECT_FALSE(rig.log.contains("the server's pings stopped"));
        // What the client sent: the sign-in, an answer to each ping, the test's cues; nothing of its own.
        const std::size_t frames = static_cast<std::size_t>(1 + quiet.pings + std::max(quiet.pings - 1, 0));
        EXPECT_TRUE(server->waitForRecord([&](const auto&) {
            return server->recordLinesWith({connectionNo(1), "\"class_id\""}).size() >= frames;
        }));
        EXPECT_EQ(server->recordLinesWith({"\"class_id\""}).size(), frames);
        EXPECT_EQ(recorded(*server, {"\"class\":\"PingPacket\""}), quiet.pings);
        server.reset();
        ASSERT_TRUE(ShellRig::waitReal([&] { return !first->isConnected(); }));
    }
    rig.engine.advance(2.1);
    EXPECT_EQ(rig.log.count("reconnecting.."), 1);
    EXPECT_TRUE(rig.shows(texts().common_network_lost_connection()));
}

INSTANTIATE_TEST_SUITE_P(Servers, QuietConnectionTest,
                         ::testing::Values(QuietServer{"PingsEvery10sThenStops", "pings_then_stops.json", 3, true},
                                           QuietServer{"PingedOnce", "pings_then_stops.json", 1, false},
                                           QuietServer{"NeverPings", "never_pings.json", 0, false},
                                           QuietServer{"AnswersNothing", "table_silent.json", 0, false}),
                         [](const auto& info) { return std::string(info.param.about); });

}  // namespace
