// Which server serves a game, which games the operator offers, and the parameter rows of web requests.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "json/JSONNode.h"
#include "session/GetIPConfig.h"
#include "session/HTTPPOSTParam.h"
#include "session/LoadBalancer.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

// The parse result is a temporary, so the node is returned by value and not as a reference into
// it.
JSONNode parsed(const std::string& text) {
    return JSONNode::parse(text).node();
}

class ServerChoiceTest : public ::testing::Test {
  protected:
    // These lists and the remembered address are static and would outlive a test. The tests below
    // start from empty lists: the disabled ids, for one, are only ever added to.
    void SetUp() override {
        GetIPConfig::listIpConfig.clear();
        GetIPConfig::getIp.reset();
        OperatorGame::games.clear();
        OperatorGame::disableGames.clear();
    }
};

// A game without an entry has no address of its own: it never borrows the server of the game looked up before.
TEST_F(ServerChoiceTest, TheFirstEntryOfAGameWinsAndAMissFindsNone) {
    // A lookup before any configuration has arrived must also end as a plain miss.
    EXPECT_EQ(GetIPConfig::getIpByGameId(9999), std::nullopt);
    GetIPConfig::Init(parsed(R"([{"id":8005,"ip":"a.example"},{"id":8006,"ip":"b.example"},)"
                             R"({"id":8005,"ip":"c.example"}])"));
    struct Case {
        int id;
        std::optional<std::string> ip;
    };
    // The misses sit right after hits on purpose: 9999 follows 8006, so a lookup that kept its
    // last result would answer "b.example". 8005 is listed twice and "a.example" stands first, so
    // "c.example" is never returned.
    const std::vector<Case> lookups = {
        {9999, std::nullopt}, {8006, "b.example"}, {9999, std::nullopt}, {8005, "a.example"}, {1, std::nullopt}};
    for (const auto& c : lookups) EXPECT_EQ(GetIPConfig::getIpByGameId(c.id), c.ip) << c.id;
    EXPECT_EQ(GetIPConfig::first()->ip, "a.example");
}

TEST_F(ServerChoiceTest, ALaterConfigurationReplacesTheServerList) {
    GetIPConfig::Init(parsed(R"([{"id":8005,"ip":"old.example"}])"));
    GetIPConfig::Init(parsed(R"([{"id":8005,"ip":"new.example"}])"));
    EXPECT_EQ(GetIPConfig::getIpByGameId(8005), "new.example");
    // The size shows that the old entry is gone, not merely outranked.
    EXPECT_EQ(GetIPConfig::listIpConfig.size(), 1u);
}

TEST_F(ServerChoiceTest, RouletteIsAlwaysOffered) {
    struct Case {
        std::string list;
        std::vector<int> games;
    };
    // 9006 is appended when the list lacks it, and stays where it is, without a second copy, when
    // the list has it. A quoted "8004" is read as a number.
    const std::vector<Case> cases = {
        {"[8005, 8012]", {8005, 8012, 9006}},
        {"[9006, 8005]", {9006, 8005}},
        {"[]", {9006}},
        {R"(["8004"])", {8004, 9006}},
    };
    for (const auto& c : cases) {
        OperatorGame::setGames(parsed(c.list));
        EXPECT_EQ(OperatorGame::games, c.games) << c.list;
    }
}

TEST_F(ServerChoiceTest, DisabledIdsAreAddedOnceAndNeverRemoved) {
    struct Case {
        std::string input;
        std::vector<int> after;
    };
    // The steps share one list, so each row expects the ids of the rows before it. Wholly empty
    // text adds nothing, yet the empty piece inside "1001;;1007" becomes 0. The "x" adds no new
    // entry.
    const std::vector<Case> steps = {
        {"", {}},
        {"8003;8003", {8003}},
        {"1001;;1007", {8003, 1001, 0, 1007}},
        {"x;1112", {8003, 1001, 0, 1007, 1112}},
        {"8003", {8003, 1001, 0, 1007, 1112}},
    };
    for (const auto& s : steps) {
        OperatorGame::setDisableGames(s.input);
        EXPECT_EQ(OperatorGame::disableGames, s.after) << s.input;
    }
    EXPECT_TRUE(OperatorGame::isDisabled(1007));
    EXPECT_FALSE(OperatorGame::isDisabled(8005));
}

TEST_F(ServerChoiceTest, TheDefaultParametersIdentifyTheBuild) {
    JSONNode rows = HTTPPOSTParam::defaultParameters();
    std::vector<std::string> names;
    for (auto& row : rows.items()) names.push_back(row.getString("param"));
    // The order is checked first because the checks below pick rows by position.
    EXPECT_EQ(names, (std::vector<std::string>{"bundleID", "version", "operatorID", "publisher", "os", "encode"}));
    EXPECT_EQ(rows.at(0)->getString("value"), "com.ferro.club");  // no "bundle_id" setting here
    EXPECT_EQ(rows.at(1)->getString("value"), GameApplication::versionname);
    EXPECT_EQ(rows.at(2)->getString("value"), "502");
    EXPECT_EQ(rows.at(4)->getString("value"), "lumo_android");
    EXPECT_EQ(rows.at(5)->getString("value"), "1");
    // Texts that read as whole numbers travel bare, as the server expects.
    EXPECT_EQ(HTTPPOSTParam::createParam("operatorID", "502").toChannelText(),
              R"({"param":"operatorID", "value":502})");
    // A boolean becomes the quoted text "true", unlike the bare 502 above.
    EXPECT_EQ(HTTPPOSTParam::createParam("on", true).toChannelText(), R"({"param":"on", "value":"true"})");
}

TEST(LoadBalancerTest, ChannelsComeFromTheSemicolonSeparatedTexts) {
    EXPECT_EQ(splitChannelPieces("5"), (std::vector<std::string>{"5", ""}));
    EXPECT_EQ(splitChannelPieces("1;2"), (std::vector<std::string>{"1", "2"}));

    // "Lip" is a string that itself holds JSON, hence the escaped quotes. Inside a game the
    // semicolon texts run in parallel: for 8005 the first pieces give the public channel (0 to
    // 5000), the second the VIP one (from 1000, upper value 0).
    JSONNode reply =
        parsed(R"({"Ne":"Need %value% gold", "Tm":"Over %value%", )"
               R"("Lip":"[{\"Gid\":8005,\"Cmin\":\"0;1000\",\"Cmax\":\"5000;0\",)"
               R"(\"Ip\":\"pub.example;vip.example\",\"E\":\"1;1\",\"N\":\"Public;VIP\"},)"
               R"({\"Gid\":8012,\"Cmin\":\"0\",\"Cmax\":\"0\",\"Ip\":\"one.example\",\"E\":\"0\",\"N\":\"x\"}]"})");
    LoadBalancer balancer(reply);
    auto both = balancer.getAvailableChannel(8005);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[1].isVIP);
    // Both addresses are static, so they are shared by all balancers.
    EXPECT_EQ(LoadBalancer::currentVipIP, "vip.example");
    EXPECT_EQ(LoadBalancer::currentPublicIP, "pub.example");
    // A single value splits into itself and an empty piece, so it is two channels; neither is switched on.
    ASSERT_EQ(balancer.gameConfigs[1].channels.size(), 2u);
    EXPECT_TRUE(balancer.getAvailableChannel(8012).empty());
    EXPECT_TRUE(balancer.getAvailableChannel(1).empty());

    LoadBalancer::Refusal refusal;
    // 999 is below the VIP minimum of 1000. The number is put into the "Ne" text with a thousands
    // separator, and a top-up is offered.
    EXPECT_FALSE(balancer.checkConditionLogin(both[1], 999, &refusal));
    EXPECT_EQ(refusal.message, "Need 1,000 gold");
    EXPECT_TRUE(refusal.offerTopUp);
    // 6000 exceeds the public maximum of 5000. Here the coin name follows the number, which the
    // text for the minimum does not get.
    EXPECT_FALSE(balancer.checkConditionLogin(both[0], 6000, &refusal));
    EXPECT_EQ(refusal.message, "Over 5,000 " + GameApplication::COIN);
    // A maximum of 0 means no upper limit, so two million passes. An accepted channel also has
    // side effects: its address becomes the login host and the VIP flag is set. The refusal may be
    // null here.
    EXPECT_TRUE(balancer.checkConditionLogin(both[1], 2'000'000, nullptr));
    EXPECT_EQ(GameApplication::user().loginInfo.host, "vip.example");
    EXPECT_TRUE(LoadBalancer::inVIPChannel);
}

}  // namespace
