/*
 * Checks which parameters accompany a tracking event, when an event reaches the social network,
 * and how the text builders form their JSON. The fixture puts a recording network in the service
 * table, so a logged event can be read back from its list. The code under test reads process-wide
 * state (services, settings, user, connection and the scene predicate), which each test sets
 * before calling it and the fixture puts back afterwards.
 */
#include "app/tracking/KWOFBEvent.h"

#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/services/SocialNetwork.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

class KWOFBEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        network = std::make_shared<engine::RecordingSocialNetwork>();
        network->setAppId("app-77");
        engine::Services::current().social = network;
        engine::Settings settings;
        settings.set("referrer.1", "ref-sablon");
        GameApplication::loadSettings(settings);
        engine::Device::setAppVersion("1.0.74");
        GameApplication::user().vip = 3;
    }
    void TearDown() override {
        engine::Services::reset();
        // The predicate and the connection are static and would outlive the test, leaving a later
        // one with this test's scene or game.
        KWOFBEvent::inSignInOrHomeScene = nullptr;
        GameApplication::loadSettings(engine::Settings::defaults());
        GameApplication::setConnection(nullptr);
        GameApplication::user().vip = 0;
    }
    std::shared_ptr<engine::RecordingSocialNetwork> network;
};

TEST_F(KWOFBEventTest, DefaultParametersDependOnTheScene) {
    KWOFBEvent::inSignInOrHomeScene = [] { return true; };
    EXPECT_EQ(KWOFBEvent::defaultParams(),
              (KWOFBEvent::Parameters{{"fbid", "app-77"}, {"ref", "ref-sablon"}, {"ver", "1.0.74"}}));

    KWOFBEvent::inSignInOrHomeScene = [] { return false; };
    // Outside the sign-in and home scenes the game comes from the connection, so the key is left
    // out while there is none.
    EXPECT_EQ(KWOFBEvent::defaultParams().count("game"), 0u) << "no connection, no game";
    EXPECT_EQ(KWOFBEvent::defaultParams().at("vip"), "3");
    auto connection = ServerClient::create();
    connection->gameId = 8006;
    GameApplication::setConnection(connection);
    EXPECT_EQ(KWOFBEvent::defaultParams().at("game"), "Phom");
}

TEST_F(KWOFBEventTest, EventsAreLoggedOnlyOnceTheSdkIsInitialised) {
    KWOFBEvent::inSignInOrHomeScene = [] { return true; };
    KWOFBEvent::log(KWOFBEvent::LumoAppLaunch);
    EXPECT_TRUE(network->events.empty());
    network->available = true;
    network->init([] {});
    ASSERT_TRUE(network->isInitialised());
    KWOFBEvent::log(KWOFBEvent::LumoGameClick);
    // The launch event logged before init was dropped, not queued: otherwise two entries would be
    // here.
    ASSERT_EQ(network->events.size(), 1u);
    EXPECT_EQ(network->events[0].name, "LumoGameClick");
    EXPECT_EQ(network->events[0].valueToSum, 1.0f);
    EXPECT_EQ(network->events[0].parameters.size(), 3u);
}

TEST_F(KWOFBEventTest, GameNamesAndBuilders) {
    struct Case {
        int id;
        const char* name;
    };
    // An id without a known name falls back to its digits, as 8020 gives "8020".
    for (const auto& c : {Case{8002, "Ba Cay"}, Case{8004, "Binh"}, Case{8006, "Phom"}, Case{8013, "Xoc Dia"},
                          Case{8020, "8020"}, Case{9006, "9006"}})
        EXPECT_EQ(KWOFBEvent::getgamename(c.id), c.name);
    JSONNode jarr = JSONNode::array();
    jarr.append(KWOFBEvent::buildParam("vip", "2"));
    // Both "IOS_" parts become "M_", and the text "2" is written as a bare number.
    EXPECT_EQ(KWOFBEvent::build("IOS_buy_IOS_", 1.5f, &jarr),
              R"({"ev":"M_buy_M_", "sum":1.5, "jarr":[ {"param":"vip", "value":2} ]})");
    EXPECT_EQ(KWOFBEvent::build("x", 1, nullptr), R"({"ev":"x", "sum":1})");
}

}  // namespace
