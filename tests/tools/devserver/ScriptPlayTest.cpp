// How a connection plays its steps: matching, time limits, the built-in ping, accounts, and the result that
// one-shot mode turns into the exit status.
#include <gtest/gtest.h>

#include <set>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::hexBytes;
using test_support::RawSocket;

namespace {

DevServer::Options once(const std::string& scenario) {
    DevServer::Options o;
    o.scenario = scenario;
    o.once = true;
    return o;
}

struct PlayCase {
    const char* name;
    const char* steps;          // the scenario's "steps"
    std::vector<Bytes> frames;  // what the client sends, one write each
    bool closeAfter;            // the client closes after sending
    int exitStatus;
    const char* output;  // must appear in devserver's output (empty: anything)
};

TEST(DevServerScriptPlay, OneShotResultFollowsTheMatch) {
    const PlayCase cases[] = {
        {"packet with its field",
         R"([{"expect":"PingPacket","fields":{"id":5}}])",
         {hexBytes("00 00 00 09 07 00 00 00 05")},
         false,
         0,
         ""},
        {"non-matching frames are passed over",
         R"([{"expect":"PingPacket","fields":{"id":5}}])",
         {hexBytes("00 00 00 09 07 00 00 00 06"), hexBytes("00 00 00 09 07 00 00 00 05")},
         false,
         0,
         ""},
        {"time limit names the step and the last frame",
         R"([{"expect":"PingPacket","fields":{"id":5},"timeout_ms":30}])",
         {hexBytes("00 00 00 09 07 00 00 00 06")},
         false,
         1,
         "connection 1: scenario.json: step 1: expect PingPacket: timed out after 30 ms; last: PingPacket: fields.id: "
         "want 5, got 6"},
        {"nothing arrives",
         R"([{"expect":"LogoutPacket","timeout_ms":20}])",
         {},
         false,
         1,
         "step 1: expect LogoutPacket: timed out after 20 ms, nothing arrived"},
        {"strict fails on the first other frame",
         R"([{"expect":"LogoutPacket","strict":true}])",
         {hexBytes("00 00 00 09 07 00 00 00 06")},
         false,
         1,
         "step 1: expect LogoutPacket: got PingPacket"},
        {"service message by evt and key pattern",
         R"([{"expect":"service","evt":"selectG","json":{"gameid":"~^80\\d\\d$"}}])",
         {clientServiceFrame(R"({"evt":"ref", "data":""})"), clientServiceFrame(R"({"evt":"selectG", "gameid":8005})")},
         false,
         0,
         ""},
        {"evt written as a bare number",
         R"([{"expect":"service","evt":"7"}])",
         {clientServiceFrame(R"({"evt":7})")},
         false,
         0,
         ""},
        {"table message with an array pattern",
         R"([{"expect":"table","evt":"dc","json":{"Arr":[3,17]},"fields":{"tableid":12}}])",
         {clientTableFrame(12, 34, R"({"evt":"dc", "Arr":[ 3, 17 ]})")},
         false,
         0,
         ""},
        {"absent key pattern",
         R"([{"expect":"service","evt":"selectG","json":{"Reg":null},"timeout_ms":30}])",
         {clientServiceFrame(R"({"evt":"selectG", "Reg":1})")},
         false,
         1,
         "json.Reg: want absent, got 1"},
        {"sign-in document keys",
         R"([{"expect":"LoginRequestPacket","fields":{"operatorid":502,"password":"*"},"json":{"Username":"alice","From":"mkarno"}}])",
         {clientLoginFrame(R"({"Userid":1, "Username":"alice", "From":"mkarno"})", "pw1234", 502)},
         false,
         0,
         ""},
        {"the client closes", R"([{"expect":"close"}])", {}, true, 0, ""},
        {"closing fails an expect",
         R"([{"expect":"PingPacket"}])",
         {},
         true,
         1,
         "step 1: expect PingPacket: the connection closed"},
        {"an undecodable frame is reported",
         R"([{"expect":"PingPacket","strict":true}])",
         {hexBytes("00 00 00 05 08")},
         false,
         1,
         "class id 8 could not be decoded: Unknown class id: 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        DevServer server(once(tmp.write("scenario.json", std::string(R"({"ping":false,"steps":)") + c.steps + "}")));
        {
            RawSocket client("127.0.0.1", server.gamePort());
            for (const auto& f : c.frames) client.send(f);
            if (c.closeAfter) client.close();
            EXPECT_EQ(server.waitExit(), c.exitStatus) << server.output();
        }
        EXPECT_NE(server.output().find(c.output), std::string::npos) << server.output();
    }
}

TEST(DevServerScriptPlay, RepliesFollowTheirExpectAndPingIsAnsweredMeanwhile) {
    TempFolder tmp;
    DevServer server(tmp.write("s.json", R"({"steps":[
        {"expect":"LoginRequestPacket"},
        {"send":{"class":"LoginResponsePacket","fields":{"screenname":"a","pid":9,"status":"OK"}}},
        {"expect":"service","evt":"selectG"},
        {"send":{"service":{"evt":"0","data":{"$json":{"Userid":9}}}}}]})"));
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(hexBytes("00 00 00 09 07 00 00 00 2A"));
    EXPECT_EQ(client.readFrame(), hexBytes("00 00 00 09 07 00 00 00 2A"));  // before any step matched
    client.send(clientLoginFrame(R"({"Username":"a"})", "pw", 502));
    EXPECT_EQ(client.readFrame(), frame(11, cat({str("a"), i32(9), Bytes{0}, i32(0), str(""), i32(0)})));
    client.send(clientServiceFrame(R"({"evt":"selectG", "gameid":8005})"));
    std::string message = R"({"evt":"0","data":"{\"Userid\":9}"})";
    EXPECT_EQ(client.readFrame(), frame(101, cat({i32(0), i32(1), str("com.velmora.services.api.ServiceContract"),
                                                  Bytes{1}, i32(std::int32_t(message.size())), text(message)})));
}

TEST(DevServerScriptPlay, FramesArrivingDuringAWaitStayForTheNextExpect) {
    TempFolder tmp;
    DevServer server(tmp.write("s.json", R"({"steps":[
        {"wait_ms":100},
        {"expect":"LogoutPacket","strict":true},
        {"send":{"class":"PingPacket","fields":{"id":9}}}]})"));
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(cat({hexBytes("00 00 00 06 0C 00"), hexBytes("00 00 00 09 07 00 00 00 04")}));
    // The ping's answer and the step's reply, in whichever order the wait left them.
    std::set<Bytes> got{client.readFrame(), client.readFrame()};
    EXPECT_EQ(got, (std::set<Bytes>{hexBytes("00 00 00 09 07 00 00 00 04"), hexBytes("00 00 00 09 07 00 00 00 09")}));
}

TEST(DevServerScriptPlay, ThePeersAnswerToAPingItSentIsNotAnsweredAgain) {
    TempFolder tmp;
    DevServer server(tmp.write("s.json", R"({"steps":[
        {"send":{"class":"PingPacket","fields":{"id":3}}},
        {"expect":"PingPacket","fields":{"id":3}},
        {"send":{"class":"LogoutPacket"}}]})"));
    RawSocket client("127.0.0.1", server.gamePort());
    ASSERT_EQ(client.readFrame(), hexBytes("00 00 00 09 07 00 00 00 03"));
    client.send(hexBytes("00 00 00 09 07 00 00 00 03"));
    // The next frame is the logout, not a ping back: an answer to an answer would never end.
    EXPECT_EQ(client.readFrame(), hexBytes("00 00 00 06 0C 00"));
}

TEST(DevServerScriptPlay, AnswersReplyByEvtDuringAnExpectAWaitAndAfterTheSteps) {
    TempFolder tmp;
    DevServer server(tmp.write("s.json", R"({"steps":[
        {"expect":"LogoutPacket"},
        {"wait_ms":200},
        {"send":{"class":"PingPacket","fields":{"id":5}}}],
      "answers":[
        {"evt":"15","json":{"T":10},"send":{"service":{"evt":"15","T":10}}},
        {"evt":"15","send":{"service":{"evt":"20","L":[]}}}]})"));
    auto reply = [](const std::string& message) {
        return frame(101, cat({i32(0), i32(1), str("com.velmora.services.api.ServiceContract"), Bytes{1},
                               i32(std::int32_t(message.size())), text(message)}));
    };
    RawSocket client("127.0.0.1", server.gamePort());
    // While the expect waits for its logout, the first answer whose pattern fits takes the message.
    client.send(clientServiceFrame(R"({"evt":"15","T":10})"));
    EXPECT_EQ(client.readFrame(), reply(R"({"evt":"15","T":10})"));
    client.send(clientServiceFrame(R"({"evt":"15","T":1})"));
    EXPECT_EQ(client.readFrame(), reply(R"({"evt":"20","L":[]})"));
    // During the wait, and once the steps are over.
    client.send(hexBytes("00 00 00 06 0C 00"));
    client.send(clientServiceFrame(R"({"evt":"15"})"));
    EXPECT_EQ(client.readFrame(), reply(R"({"evt":"20","L":[]})"));
    EXPECT_EQ(client.readFrame(), hexBytes("00 00 00 09 07 00 00 00 05"));
    client.send(clientServiceFrame(R"({"evt":"15"})"));
    EXPECT_EQ(client.readFrame(), reply(R"({"evt":"20","L":[]})"));
    // A message no answer names gets nothing.
    client.send(clientServiceFrame(R"({"evt":"16"})"));
    client.send(hexBytes("00 00 00 09 07 00 00 00 2A"));
    EXPECT_EQ(client.readFrame(), hexBytes("00 00 00 09 07 00 00 00 2A"));
}

TEST(DevServerScriptPlay, TheAccountNameOfTheSignInChoosesTheSteps) {
    TempFolder tmp;
    auto reply = [](int pid) {
        return std::string(R"([{"expect":"LoginRequestPacket"},{"send":{"class":"PingPacket","fields":{"id":)") +
               std::to_string(pid) + "}}}]";
    };
    DevServer server(tmp.write(
        "s.json", "{\"steps\":" + reply(1) + ",\"accounts\":{\"alice\":" + reply(2) + ",\"12345\":" + reply(3) + "}}"));
    struct {
        const char* user;
        std::int32_t answer;
    } cases[] = {{R"({"Username":"alice"})", 2}, {R"({"Username":12345})", 3}, {R"({"Username":"bob"})", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        RawSocket client("127.0.0.1", server.gamePort());
        client.send(clientLoginFrame(c.user, "pw", 502));
        EXPECT_EQ(client.readFrame(), frame(7, i32(c.answer)));
    }
}

TEST(DevServerScriptPlay, ConnectionsRunTheirStepsEachFromTheStartOnBothLoopbacks) {
    TempFolder tmp;
    DevServer server(tmp.write(
        "s.json", R"({"steps":[{"expect":"LogoutPacket"},{"send":{"class":"PingPacket","fields":{"id":77}}}]})"));
    std::vector<std::string> addresses{"127.0.0.1", "127.0.0.1"};
    if (server.hasIpv6()) addresses.push_back("::1");
    std::vector<std::unique_ptr<RawSocket>> clients;
    for (const auto& a : addresses) clients.push_back(std::make_unique<RawSocket>(a, server.gamePort()));
    // Answered in reverse order of connecting: each connection plays on its own.
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        (*it)->send(hexBytes("00 00 00 06 0C 00"));
        EXPECT_EQ((*it)->readFrame(), hexBytes("00 00 00 09 07 00 00 00 4D"));
    }
}

// The n-th accepted connection and the address family choose steps before the account does: a test can drop the
// first connection and answer the second, or keep IPv4 silent while IPv6 answers.
TEST(DevServerScriptPlay, TheNthConnectionAndTheFamilyChooseTheSteps) {
    TempFolder tmp;
    auto answer = [](int id) {
        return std::string(R"([{"expect":"LogoutPacket"},{"send":{"class":"PingPacket","fields":{"id":)") +
               std::to_string(id) + "}}}]";
    };
    DevServer server(tmp.write("s.json", "{\"steps\":" + answer(1) + ",\"accounts\":{\"alice\":" + answer(9) +
                                             "},\"connections\":[{\"nth\":1,\"steps\":[{\"close\":true}]},"
                                             "{\"nth\":3,\"family\":\"ipv4\",\"steps\":" +
                                             answer(3) + "},{\"family\":\"ipv6\",\"steps\":" + answer(6) + "}]}"));
    const Bytes logout = hexBytes("00 00 00 06 0C 00");
    {
        RawSocket first("127.0.0.1", server.gamePort());
        EXPECT_TRUE(first.waitClosed());
    }
    RawSocket second("127.0.0.1", server.gamePort());  // no entry fits: the plain steps
    second.send(logout);
    EXPECT_EQ(second.readFrame(), frame(7, i32(1)));
    RawSocket third("127.0.0.1", server.gamePort());
    third.send(logout);
    EXPECT_EQ(third.readFrame(), frame(7, i32(3)));
    if (!server.hasIpv6()) return;
    RawSocket fourth("::1", server.gamePort());
    fourth.send(clientLoginFrame(R"({"Username":"alice"})", "pw", 502));  // the family wins over the account
    fourth.send(logout);
    EXPECT_EQ(fourth.readFrame(), frame(7, i32(6)));
}

// The home grid's choice ("selectG" with its gameid) leads to that game's steps: the last choice counts, a game
// without steps of its own takes "other", the steps after the branch run on, and a hang inside it ends the steps.
TEST(DevServerScriptPlay, TheGameChosenLastPicksTheStepsOfByGame) {
    TempFolder tmp;
    auto ping = [](int id) { return R"({"send":{"class":"PingPacket","fields":{"id":)" + std::to_string(id) + "}}}"; };
    const std::string branch = R"({"by_game":{"8012":[)" + ping(12) + R"(],"8004":[)" + ping(4) +
                               R"(,{"hang":true}],"other":[)" + ping(1) + "]}}";
    DevServer server(tmp.write("s.json", R"({"ping":false,"steps":[{"expect":"service","evt":"selectG"},)"
                                         R"({"expect":"service","evt":"selectG"},)" +
                                             branch + "," + ping(99) + "]}"));
    struct {
        int first, second;
        std::vector<std::int32_t> pings;  // what the steps send, in order
    } cases[] = {{8005, 8012, {12, 99}}, {8012, 8004, {4}}, {8004, 8020, {1, 99}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        RawSocket client("127.0.0.1", server.gamePort());
        for (int game : {c.first, c.second})
            client.send(clientServiceFrame(R"({"evt":"selectG","gameid":)" + std::to_string(game) + "}"));
        for (std::int32_t id : c.pings) EXPECT_EQ(client.readFrame(), frame(7, i32(id)));
        EXPECT_TRUE(client.readSome(30).empty());
    }

    // Without "other", a game that has no steps fails the step, naming the game.
    DevServer strict(once(tmp.write("strict.json", R"({"steps":[{"expect":"service","evt":"selectG"},)"
                                                   R"({"by_game":{"8012":[)" +
                                                       ping(12) + "]}}]}")));
    RawSocket client("127.0.0.1", strict.gamePort());
    client.send(clientServiceFrame(R"({"evt":"selectG","gameid":8004})"));
    EXPECT_EQ(strict.waitExit(), 1);
    EXPECT_NE(strict.output().find("strict.json: step 2: by_game: no steps for game 8004"), std::string::npos)
        << strict.output();
}

TEST(DevServerScriptPlay, HangKeepsTheConnectionOpenAndSilent) {
    TempFolder tmp;
    DevServer server(tmp.write("s.json", R"({"steps":[{"hang":true}]})"));
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(hexBytes("00 00 00 09 07 00 00 00 01"));
    ASSERT_TRUE(server.waitForRecord([](const auto& lines) { return !withClass(lines, "PingPacket").empty(); }));
    EXPECT_TRUE(client.readSome(30).empty());
}

}  // namespace

namespace {

std::string bytesText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(DevServerDemoScenario, SignsInToTheRoomListAndRefusesTheBadAccounts) {
    DevServer server("demo.json", "demo");
    {
        RawSocket client("127.0.0.1", server.gamePort());
        client.send(
            clientLoginFrame(R"({"Userid":1, "Username":"lan", "From":"mkarno", "gameid":8005})", "pw1234", 502));
        // screenname "demo", pid 1001, OK, code 0, no message, no credentials
        EXPECT_EQ(client.readFrame(), frame(11, cat({str("demo"), i32(1001), Bytes{0}, i32(0), str(""), i32(0)})));
        client.send(clientServiceFrame(R"({"evt":"selectG", "gameid":8005})"));
        for (const char* evt : {R"({"evt":"0","data":"{\"Userid\":1001)", R"({"evt":"2","data":"[{\"Id\":1)",
                                R"({"evt":"ltv","data":"[{\"mark\":100)"}) {
            Bytes f = client.readFrame();
            ASSERT_GT(f.size(), 5u);
            EXPECT_EQ(f[4], 101);
            EXPECT_NE(bytesText(f).find(evt), std::string::npos) << bytesText(f);
        }
    }
    for (auto [account, status, code] : {std::tuple{"wrongpass", 1, -3}, std::tuple{"locked", 2, -4}}) {
        SCOPED_TRACE(account);
        RawSocket client("127.0.0.1", server.gamePort());
        client.send(clientLoginFrame(std::string(R"({"Username":")") + account + "\"}", "pw1234", 502));
        EXPECT_EQ(client.readFrame(),
                  frame(11, cat({str(""), i32(0), Bytes{std::uint8_t(status)}, i32(code), str(""), i32(0)})));
    }
}

// The game chosen on the home grid leads to its own tables and its own demo table; a game devserver deals no table
// of shows its rooms and an empty table list. Each game is chosen on a connection of its own here; one connection
// going from game to game is DevServerDemoLobby's.
TEST(DevServerDemoScenario, TheHomeGridsChoiceLeadsToThatGamesTablesAndDemoTable) {
    DevServer server("demo.json", "demo");
    const struct {
        int game;
        std::size_t tables;
        int joined;  // the table the join opens; 0: none to join
    } cases[] = {{8005, 8, 101}, {8004, 4, 201}, {8012, 4, 301}, {8013, 2, 401}, {8008, 2, 501},
                 {8003, 2, 601}, {8010, 2, 701}, {8020, 2, 901}, {8007, 2, 501}, {8002, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        RawSocket client("127.0.0.1", server.gamePort());
        client.send(clientLoginFrame(R"({"Username":"lan", "gameid":8005})", "pw1234", 502));
        ASSERT_EQ(client.readFrame()[4], 11);
        client.send(clientServiceFrame(R"({"evt":"selectG", "gameid":8005})"));
        for (int i = 0; i < 3; ++i) client.readFrame();  // the login data, the rooms and the stakes of the home screen
        client.send(clientServiceFrame(R"({"evt":"selectG", "gameid":)" + std::to_string(c.game) + "}"));
        EXPECT_NE(bytesText(client.readFrame()).find(R"({"evt":"2","data":"[{\"Id\":1)"), std::string::npos);
        EXPECT_NE(bytesText(client.readFrame()).find(R"({"evt":"ltv")"), std::string::npos);
        client.send(clientServiceFrame(R"({"evt":"selectR", "gameid":)" + std::to_string(c.game) + R"(, "id":1})"));
        EXPECT_NE(bytesText(client.readFrame()).find(R"({"evt":"selectR"})"), std::string::npos);
        client.send(hexBytes("00 00 00 0F 91 00 00 00 1F 45 00 03 30 2F 31"));  // the lobby subscription
        const Bytes list = client.readFrame();
        ASSERT_GE(list.size(), 9u);
        // The snapshot list: its count after the class id.
        EXPECT_EQ(std::size_t(list[5]) << 24 | std::size_t(list[6]) << 16 | std::size_t(list[7]) << 8 | list[8],
                  c.tables);
        if (!c.joined) continue;
        // A join of the game's own demo table, by its number.
        client.send(frame(30, cat({i32(c.joined), Bytes{0xFF}, i32(0)})));
        client.readFrame();  // its answer
        const Bytes seated = client.readFrame();
        ASSERT_GT(seated.size(), 5u);
        EXPECT_EQ(seated[4], 100) << "a table message";
        EXPECT_NE(bytesText(seated).find(R"(\"Id\":)" + std::to_string(c.joined)), std::string::npos)
            << bytesText(seated);
    }
}

}  // namespace
