/*
 * Checks the tracking calls, mainly against a local socket.io test server, by comparing the event
 * names and exact JSON text that arrive there. The fixture prepares the shared DB, device and user
 * state; a test then fills in the user, connects, makes its calls and reads the events back in
 * arrival order. Connecting itself brings a reginfo event, which a test reads before its own.
 * User, hooks and DB are global, so teardown puts them back.
 */
#include "app/tracking/Tracking.h"

#include <gtest/gtest.h>

#include "../TrackingServer.h"
#include "MainQueue.h"
#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/tracking/TrackingChannel.h"
#include "engine/services/Device.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/Prefs.h"
#include "json/JSONNode.h"
#include "session/User.h"

namespace {

using apptest::MainQueue;

TEST(TrackingChannelTest, TheNamespaceIsTheLastSegment) {
    auto a = TrackingChannel::split("http://10.0.0.5:3000/track");
    EXPECT_EQ(a.engineUrl, "http://10.0.0.5:3000/socket.io/track");
    EXPECT_EQ(a.ns, "/track");
    // Earlier segments stay in front of socket.io: of /a/b/events, only the last part moves behind
    // it and becomes the namespace.
    auto b = TrackingChannel::split("http://h/a/b/events");
    EXPECT_EQ(b.engineUrl, "http://h/a/b/socket.io/events");
    EXPECT_EQ(b.ns, "/events");
}

TEST(TrackingTest, ScreenNames) {
    struct Case {
        const char* scene;
        bool tabs;
        const char* screen;
    };
    // HomeScene is the name the flag decides: GAMELIST_VIEW without tabs, unchanged with them. A
    // name without a mapping, such as Roulette, passes through as it is.
    for (const auto& c : {Case{"LoginScene", false, "LOGIN_VIEW"}, Case{"HomeScene", false, "GAMELIST_VIEW"},
                          Case{"HomeScene", true, "HomeScene"}, Case{"LobbyScene", false, "LOBBY"},
                          Case{"GameScene", false, "GAME_VIEW"}, Case{"PERSONAL", true, "PERSONAL"},
                          Case{"Roulette", false, "Roulette"}})
        EXPECT_EQ(Tracking::screenName(c.scene, c.tabs), c.screen) << c.scene;
}

// The events reach a real socket.io server with their names and the channel JSON text of their objects.
class TrackingServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.port) << "the socket.io test server did not start";
        DB::getInstance().attach(std::make_shared<engine::Prefs>(prefsFile()),
                                 std::make_shared<engine::MemorySecretStore>());
        DB::getInstance().storeDisID(31);
        engine::Device::setAppVersion("1.0.74");
        GameApplication::osTextSource = [] { return std::string("Linux 6.1 x86_64"); };
        User& user = GameApplication::user();
        // An empty user has no name, which counts as not signed in; a test that wants events sets
        // the name itself.
        user = User();
    }
    // The channel closes while the server and the main queue, both members, still exist. The DB
    // lets go of its preferences before their file is removed.
    void TearDown() override {
        TrackingChannel::close();
        Tracking::vipOfSeat = nullptr;
        GameApplication::osTextSource = nullptr;
        GameApplication::user() = User();
        DB::getInstance().attach(nullptr, nullptr);
        std::filesystem::remove(prefsFile());
    }
    static std::filesystem::path prefsFile() {
        // The process id keeps test programs running side by side off each other's file.
        return std::filesystem::temp_directory_path() / ("ferro-tracking-" + std::to_string(::getpid()) + ".json");
    }
    // The connection is completed by tasks on the main queue, so the queue has to run until the
    // flag turns true. A failed assertion here leaves only this helper, not the calling test.
    void connect() {
        TrackingChannel::connectSocketIO(server.url("/track"), main.dispatcher());
        ASSERT_TRUE(main.runUntil([] { return GameApplication::checkConnectSocketIO; }));
    }
    // The next event the server received, as {name, text}.
    std::pair<std::string, std::string> next() {
        auto line = server.waitFor([](const auto& d) { return apptest::TrackingServer::type(d) == "event"; }, &from);
        // A wait that finds nothing, or an event without exactly one argument, gives two empty
        // strings, so the caller's comparison fails instead of reading a missing value.
        if (!line || (*line)["args"].Size() != 1) return {};
        return {(*line)["event"].GetString(), (*line)["args"][0].GetString()};
    }

    apptest::TrackingServer server{"/socket.io/track", "/track"};
    MainQueue main;
    // Where the next search starts; shared by the calls of next(), so each goes on after the event
    // before it.
    std::size_t from = 0;
};

TEST_F(TrackingServerTest, RegistrationBeforeSignInCarriesNoUserFieldsAndOtherEventsWait) {
    connect();
    const std::string did = GameApplication::getUniqueIdentifier();
    EXPECT_EQ(next(),
              std::make_pair(std::string("reginfo"),
                             R"({"disid":31, "bundle":"com.ferro.club", "app_version":"1.0.74", "operator":502, )"
                             R"("did":")" +
                                 did +
                                 R"(", "provider":"unknonw", "device_OS":"Linux_Lumo", )"
                                 R"("device_OS_version":"frl", "scene_name":"LOGIN_VIEW"})"));
    // No name yet: nothing is built or sent. The marker event after them shows they never left.
    Tracking::changeScene("HomeScene", false);
    Tracking::sendJoinTable(5);
    // The name alone opens the way for events: the id is still unset when ctable goes out.
    GameApplication::user().name = "an";
    Tracking::sendCtable(7, 100);
    EXPECT_EQ(next(), std::make_pair(std::string("event"), std::string(R"({"event":"ctable", "tid":7, "stake":100})")));
}

TEST_F(TrackingServerTest, EventsAfterSignInCarryTheirFieldsInOrder) {
    User& user = GameApplication::user();
    user.name = "an";
    user.id = 42;
    user.ag = 15000;
    user.vip = 2;
    user.ov = 3;
    user.loginInfo.host = "10.0.0.9";
    user.loginInfo.gameID = 8005;
    // The user is filled in before connecting because reginfo is built from it at that moment.
    connect();
    const std::string users = R"("username":"an", "userid":42, "logged_in_game_host":"10.0.0.9", "gameid":8005, )"
                              R"("ag":15000, "vip":2, "ov":3, "dm":0)";
    auto reg = next();
    EXPECT_EQ(reg.first, "reginfo");
    // Only the tail is compared, as the text before it holds this run's device identifier. The
    // user fields stand between the OS version and the scene.
    EXPECT_NE(reg.second.find(R"("device_OS_version":"frl", )" + users + R"(, "scene_name":"LOGIN_VIEW"})"),
              std::string::npos)
        << reg.second;

    Tracking::vipOfSeat = [](const std::string& name) -> std::optional<int> {
        if (name == "an") return 2;
        if (name == "bob") return 5;
        return std::nullopt;
    };
    // "gone" has no known vip, so finish leaves it out of both lists: three records give vip 2, 5
    // and player an, bob, still matched by position.
    auto finish = JSONNode::parse(R"([{"N":"an","M":100},{"N":"gone","M":-5},{"N":"bob","M":-95}])");
    ASSERT_TRUE(finish);

    Tracking::changeScene("HomeScene", false);
    Tracking::changeScene("PERSONAL", true);
    Tracking::sendLeaveTable(900, 0, 100);
    Tracking::sendJoinTable(12);
    Tracking::sendStatePayment(true, false, true, false);
    Tracking::logEventSuggestBanner(3, "pack");
    // 3 gives clickButtonIAP, while 12 gives an empty object that is still sent and takes its
    // place in the expected order.
    Tracking::logEventSuggestBanner(12, "pack");
    Tracking::sendInfoFinish(finish.node());
    const std::pair<std::string, std::string> expected[] = {
        {"changeScene", "{" + users + R"(, "provider":"unknonw", "operator":502, "scene_name":"GAMELIST_VIEW"})"},
        {"changeScene", "{" + users + R"(, "provider":"unknonw", "operator":502, "scene_name":"PERSONAL"})"},
        {"event", R"({"ag":900, "dm":0, "stake":100, "staketype":0, "event":"leaveTable"})"},
        {"event", R"({"event":"joinTable", "staketype":0, "tableId":12})"},
        {"event", R"({"card":"true", "sms":"false", "iap":"true", "fromconfig":"false", "event":"statepayment"})"},
        {"event", R"({"event":"clickButtonIAP"})"},
        {"event", "{}"},
        {"event", R"({"vip":[ 2, 5 ], "player":[ "an", "bob" ], "event":"finish"})"},
    };
    for (const auto& e : expected) EXPECT_EQ(next(), e);
}

TEST_F(TrackingServerTest, NothingLeavesWithoutAConnectedChannel) {
    // With a name set, the missing connection is the only reason left for the first event to be
    // dropped.
    GameApplication::user().name = "an";
    Tracking::sendCtable(1, 1);  // never connected: dropped
    connect();
    EXPECT_EQ(next().first, "reginfo");
    Tracking::sendCtable(2, 2);
    EXPECT_EQ(next().second, R"({"event":"ctable", "tid":2, "stake":2})") << "the earlier event was not queued";
    TrackingChannel::close();
    // The flag drops within close() itself, without running the main queue.
    EXPECT_FALSE(GameApplication::checkConnectSocketIO);
    Tracking::sendCtable(3, 3);
    EXPECT_TRUE(server.waitFor([](const auto& d) { return apptest::TrackingServer::type(d) == "disconnect"; }));
}

}  // namespace

#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"

namespace {

TEST(TrackingTest, TheCarrierComesFromTheAnalyticsSdk) {
    EXPECT_EQ(Tracking::provider(), "unknonw");
    auto analytics = std::make_shared<engine::StandInAnalyticsService>();
    analytics->carrier = "Viettel";
    engine::Services::current().analytics = analytics;
    EXPECT_EQ(Tracking::provider(), "Viettel");
    // The services are shared by the whole process; without the reset, later tests would see
    // "Viettel" as the provider in their events.
    engine::Services::reset();
}

}  // namespace
