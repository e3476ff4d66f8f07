// The record: one JSON line per received frame and per connection event, in arrival order.
#include <gtest/gtest.h>

#include <regex>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::hexBytes;
using test_support::RawSocket;

namespace {

// Two connections each send one frame, a service frame with JSON and a table frame whose text is
// no JSON, so the record has to keep the two apart by connection number and show each payload in
// the form that suits it.
TEST(DevServerRecord, LinesCarryTimeConnectionClassFieldsAndChannelJson) {
    DevServer server("ping.json");
    {
        RawSocket first("127.0.0.1", server.gamePort());
        first.send(clientServiceFrame(R"({"evt":"selectG", "gameid":8005})"));
        RawSocket second("127.0.0.1", server.gamePort());
        second.send(clientTableFrame(3, 9, "not json"));
        // The inner scope closes both sockets as it ends, so this waits until the second
        // connection's frame is on record. The exchange after it shows that the first connection
        // is still answered once the other has sent text that does not parse.
        ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withClass(l, "GameTransportPacket").empty(); }));
        first.send(hexBytes("00 00 00 09 07 00 00 00 01"));
        EXPECT_FALSE(first.readFrame().empty());
    }
    // The server notices a closed socket in its own time, so the lines are read only when both
    // closings are recorded; an earlier copy could lack them and fail the checks below at random.
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return withEvent(l, "closed").size() == 2; }));
    auto lines = server.recordLines();

    // regex_match has to fit the whole string, so three digits of milliseconds and the final Z are
    // required. Only the shape is checked: a month of 99 would pass.
    std::regex time(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)");
    for (const auto& l : lines) {
        auto doc = parse(l);
        ASSERT_TRUE(doc->HasMember("time") && doc->HasMember("connection")) << l;
        EXPECT_TRUE(std::regex_match(std::string((*doc)["time"].GetString()), time)) << l;
    }
    auto service = withClass(lines, "ServiceTransportPacket");
    ASSERT_EQ(service.size(), 1u);
    // Connections are numbered from 1 in the order they were opened: the service frame came over
    // the first socket, the table frame over the second.
    EXPECT_EQ((*service[0])["connection"].GetInt(), 1);
    EXPECT_EQ(compact((*service[0])["json"]), R"({"evt":"selectG","gameid":8005})");

    auto table = withClass(lines, "GameTransportPacket");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ((*table[0])["connection"].GetInt(), 2);
    // Text that is no JSON is kept as it came under "text", and "json" is left out altogether, so
    // a reader of the record can tell the cases apart by which member exists.
    EXPECT_FALSE(table[0]->HasMember("json"));
    EXPECT_EQ(std::string((*table[0])["text"].GetString()), "not json");

    auto opens = withEvent(lines, "open");
    ASSERT_EQ(opens.size(), 2u);
    // The client's port is picked by the system for each connection, so any digits are accepted
    // after the address.
    EXPECT_TRUE(std::regex_match(std::string((*opens[0])["peer"].GetString()), std::regex(R"(127\.0\.0\.1:\d+)")));
    for (const auto& closed : withEvent(lines, "closed")) EXPECT_EQ(std::string((*closed)["by"].GetString()), "client");
}

TEST(DevServerRecord, TheScriptOutcomeIsRecorded) {
    TempFolder tmp;
    // Locals are destroyed in reverse order, so tmp has to be declared before the server for the
    // script's folder to outlast it.
    DevServer server(tmp.write("s.json", R"({"steps":[{"expect":"LogoutPacket","timeout_ms":10}]})"));
    // The client connects and sends nothing, so the script's one step can only run out of its 10
    // ms. The recorded error then names the script without its folder, and counts steps from 1.
    RawSocket client("127.0.0.1", server.gamePort());
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "failed").empty(); }));
    auto failed = withEvent(server.recordLines(), "failed");
    EXPECT_EQ(std::string((*failed[0])["error"].GetString()),
              "s.json: step 1: expect LogoutPacket: timed out after 10 ms, nothing arrived");
}

}  // namespace

namespace {

TEST(DevServerRecord, HiddenSecretsLeaveTheRestOfTheSignIn) {
    DevServer::Options o;
    o.scenario = "ping.json";
    o.extraArgs = {"--hide-secrets"};
    DevServer server(o);
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(clientLoginFrame(R"({"Userid":1, "Username":"lan", "Signid":"constant-of-the-app"})", "real-pw", 502));
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withClass(l, "LoginRequestPacket").empty(); }));
    auto login = withClass(server.recordLines(), "LoginRequestPacket")[0];
    // The x in the raw string's delimiter is needed: the text holds a bracket followed by a quote,
    // which would end a plain raw string at the first "(hidden)".
    EXPECT_EQ(compact((*login)["fields"]),
              R"x({"user":"(hidden)","password":"(hidden)","operatorid":502,"credentials":"(hidden)"})x");
    // Inside the credentials JSON only Signid is masked; Userid and Username stay readable,
    // although the packet's own user field is hidden.
    EXPECT_EQ(compact((*login)["json"]), R"x({"Userid":1,"Username":"lan","Signid":"(hidden)"})x");
    // Whole lines are searched as text, so a secret copied into another field or another event's
    // line fails too.
    for (const auto& line : server.recordLines()) {
        EXPECT_EQ(line.find("real-pw"), std::string::npos);
        EXPECT_EQ(line.find("constant-of-the-app"), std::string::npos);
    }
}

// What devserver sends is recorded when asked (--record-sent): each frame with the request it answers. A record
// that hides secrets keeps a card's PIN and serial out of it too.
TEST(DevServerRecord, SentFramesAreRecordedWithTheRequestTheyAnswer) {
    DevServer::Options o;
    o.scenario = "demo.json";
    o.fixtures = "demo";
    o.extraArgs = {"--record-sent", "--hide-secrets"};
    DevServer server(o);
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(clientLoginFrame(R"({"Username":"demo01", "gameid":8005})", "real-pw", 502));
    client.send(clientServiceFrame(R"({"evt":"selectG", "gameid":8005})"));
    client.send(clientServiceFrame(R"({"evt":"cashout", "T":"VIETTEL", "V":100000})"));
    // The cashout answer is the last frame in the list below, so once it is recorded the earlier
    // ones are there to compare.
    ASSERT_TRUE(server.waitForRecord([](const auto& l) {
        for (const auto& sent : withEvent(l, "sent"))
            if (std::string((*sent)["what"].GetString()) == "ServiceTransportPacket evt=cashout") return true;
        return false;
    }));
    std::vector<std::string> answers;
    // A sent frame without "to" gives an entry that starts with the arrow, so a frame tied to no
    // request shows up as a mismatch instead of breaking the lookup.
    for (const auto& sent : withEvent(server.recordLines(), "sent"))
        answers.push_back(std::string(sent->HasMember("to") ? (*sent)["to"].GetString() : "") + " -> " +
                          (*sent)["what"].GetString());
    // One request may have several answers: selectG is named by three frames in a row. Comparing
    // the whole list also fixes their order and rules out extra frames before the cashout answer.
    EXPECT_EQ(answers, (std::vector<std::string>{
                           "LoginRequestPacket -> LoginResponsePacket",
                           "ServiceTransportPacket evt=selectG -> ServiceTransportPacket evt=0",
                           "ServiceTransportPacket evt=selectG -> ServiceTransportPacket evt=2",
                           "ServiceTransportPacket evt=selectG -> ServiceTransportPacket evt=ltv",
                           "ServiceTransportPacket evt=cashout -> ServiceTransportPacket evt=cashout",
                       }));
    for (const auto& line : server.recordLines()) {
        EXPECT_EQ(line.find("712345678901"), std::string::npos) << line;
        EXPECT_EQ(line.find("10009876543"), std::string::npos) << line;
    }
}

}  // namespace
