// The demo table over a real connection to devserver: the seating and the deal as frames of the table channel,
// the seed (the step's, or --seed before it), a refused play answered with a notice, and the record's notes.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::RawSocket;

namespace {

// Signs in as `account` and reads up to the deal; returns the "lc" message.
TableFrame signInAndDeal(RawSocket& client, const std::string& account) {
    client.send(clientLoginFrame(R"({"Username":")" + account + R"(", "gameid":8005})", "pw", 502));
    Bytes answer = client.readFrame();
    EXPECT_EQ(answer.size() > 4 ? answer[4] : 0, 11) << "the sign-in answer";
    TableFrame seated = readTable(client);
    EXPECT_TRUE(seated.json && seated.evt() == "stable");
    EXPECT_EQ(seated.tableid, 101);
    TableFrame dealt = readTable(client);
    EXPECT_TRUE(dealt.json && dealt.evt() == "lc");
    return dealt;
}

std::string codesOf(const TableFrame& f) {
    std::string out;
    for (const auto& c : (*f.json)["Arr"].GetArray()) out += std::to_string(c.GetInt()) + " ";
    return out;
}

TEST(DevServerDemoTable, DealsFromTheStepsSeedAndRefusesAnEmptyPlayWithANotice) {
    DevServer server("demotable.json");
    std::string first;
    {
        RawSocket client("127.0.0.1", server.gamePort());
        TableFrame dealt = signInAndDeal(client, "bots");
        ASSERT_TRUE(dealt.json);
        EXPECT_EQ((*dealt.json)["Arr"].Size(), 13u);
        first = codesOf(dealt);
        // Whoever leads, the bots answer at once until the turn is the user's.
        std::string next = (*dealt.json)["NName"].GetString();
        for (int i = 0; i < 40 && next != "bots"; ++i) {
            TableFrame move = readTable(client);
            ASSERT_TRUE(move.json);
            ASSERT_TRUE(move.evt() == "dc" || move.evt() == "cc") << move.evt();
            next = (*move.json)["NN"].GetString();
        }
        ASSERT_EQ(next, "bots");
        // A service request is still answered by its evt while the table runs.
        client.send(clientServiceFrame(R"({"evt":"uag"})"));
        Bytes balance = client.readFrame();
        ASSERT_GT(balance.size(), 5u);
        EXPECT_EQ(balance[4], 101);
        EXPECT_NE(std::string(balance.begin(), balance.end()).find(R"({"evt":"uag","ag":500000)"), std::string::npos);
        client.send(clientTableFrame(101, 1001, R"({"evt":"dc","Arr":[]})"));
        TableFrame notice = readTable(client);
        ASSERT_TRUE(notice.json);
        EXPECT_EQ(notice.evt(), "100");
        EXPECT_EQ(std::string((*notice.json)["Cmd"].GetString()),
                  "<vi>Hãy chọn bài để đánh.</vi><en>Pick the cards to play.</en>");
    }
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "passed").empty(); }))
        << "the table ends with its connection, and the script with it";
    const auto lines = server.recordLines();
    ASSERT_EQ(withEvent(lines, "demo_table").size(), 1u);
    EXPECT_EQ(std::string((*withEvent(lines, "demo_table")[0])["seed"].GetString()), "7");
    ASSERT_EQ(withEvent(lines, "demo_refused").size(), 1u);
    EXPECT_EQ(std::string((*withEvent(lines, "demo_refused")[0])["detail"].GetString()), "a play of no cards");
    EXPECT_EQ(withEvent(lines, "demo_deal").size(), 1u);

    // A second connection gets a table of its own, dealt from the same seed.
    RawSocket again("127.0.0.1", server.gamePort());
    EXPECT_EQ(codesOf(signInAndDeal(again, "bots")), first);

    // --seed comes before the step's.
    DevServer::Options o;
    o.scenario = "demotable.json";
    o.extraArgs = {"--seed", "9"};
    DevServer seeded(o);
    RawSocket other("127.0.0.1", seeded.gamePort());
    EXPECT_NE(codesOf(signInAndDeal(other, "bots")), first);
    ASSERT_TRUE(seeded.waitForRecord([](const auto& l) { return !withEvent(l, "demo_table").empty(); }));
    EXPECT_EQ(std::string((*withEvent(seeded.recordLines(), "demo_table")[0])["seed"].GetString()), "9");
}

// The Mau Binh table over the wire: the deal, the bots' submissions, the user's, and the showdown settled by
// devserver, every seat's gold after it adding up.
// The leave button at a demo table: the leave request is answered as the game server answers it, and the table
// stops dealing; the connection goes on answering what the lobby asks.
TEST(DevServerDemoTable, ALeaveRequestIsAnsweredAndEndsTheTable) {
    DevServer server("demotable.json");
    RawSocket client("127.0.0.1", server.gamePort());
    signInAndDeal(client, "bots");
    client.send(frame(36, i32(101)));  // LeaveRequestPacket
    Bytes answer;
    for (int i = 0; i < 200; ++i) {
        answer = client.readFrame();
        if (answer.size() > 4 && answer[4] != 100) break;  // past the table messages already on their way
    }
    ASSERT_GT(answer.size(), 9u);
    EXPECT_EQ(answer[4], 37) << "a LeaveResponsePacket";
    EXPECT_EQ(be32(answer, 5), 101u);
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "demo_leave").empty(); }));
}

TEST(DevServerDemoTable, AMauBinhHandPlaysToTheShowdownAgainstTheBots) {
    DevServer server("demotable.json");
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(clientLoginFrame(R"({"Username":"binhbots", "gameid":8004})", "pw", 502));
    ASSERT_EQ(client.readFrame()[4], 11) << "the sign-in answer";
    TableFrame seated = readTable(client);
    ASSERT_TRUE(seated.json && seated.evt() == "stable");
    EXPECT_EQ(seated.tableid, 201);
    TableFrame dealt = readTable(client);
    ASSERT_TRUE(dealt.json && dealt.evt() == "lc");
    rapidjson::Document cards;
    cards.Parse((*dealt.json)["data"].GetString());
    ASSERT_TRUE(cards.IsArray());
    ASSERT_EQ(cards.Size(), 13u);
    for (int i = 0; i < 3; ++i) {
        TableFrame submitted = readTable(client);
        ASSERT_TRUE(submitted.json && submitted.evt() == "fsc");
        EXPECT_NE(std::string((*submitted.json)["Name"].GetString()), "binhbots");
    }
    // The user submits the hand as dealt, fouled or not: devserver judges it.
    std::string arranged = compact(cards);
    client.send(clientTableFrame(201, 1001, R"({"evt":"fsc","Arr":)" + arranged + "}"));
    TableFrame echo = readTable(client);
    ASSERT_TRUE(echo.json && echo.evt() == "fsc");
    EXPECT_EQ(std::string((*echo.json)["Name"].GetString()), "binhbots");
    TableFrame finish = readTable(client);
    ASSERT_TRUE(finish.json && finish.evt() == "finish");
    rapidjson::Document list;
    list.Parse((*finish.json)["data"].GetString());
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 4u);
    std::int64_t total = 0;
    for (const auto& e : list.GetArray()) {
        total += e["M"].GetInt64();
        EXPECT_EQ(e["ArrCard"].Size(), 13u);
        if (std::string(e["N"].GetString()) == "binhbots") {
            EXPECT_EQ(compact(e["ArrCard"]), arranged);
            EXPECT_EQ(e["AG"].GetInt64(), 500000 + e["M"].GetInt64());
        } else {
            EXPECT_FALSE(e["BL"].GetBool()) << "a bot's hand is sound";
        }
    }
    EXPECT_EQ(total, 0);
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "demo_finish").empty(); }));
    EXPECT_TRUE(withEvent(server.recordLines(), "demo_refused").empty());
}

TEST(DevServerDemoTable, ADummyTurnOverTheWireDrawsAndDiscardsAfterARefusal) {
    DevServer server("demotable.json");
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(clientLoginFrame(R"({"Username":"dummybots", "gameid":8021})", "pw", 502));
    ASSERT_EQ(client.readFrame()[4], 11) << "the sign-in answer";
    TableFrame seated = readTable(client);
    ASSERT_TRUE(seated.json && seated.evt() == "stable");
    EXPECT_EQ(seated.tableid, 801);
    TableFrame dealt = readTable(client);
    ASSERT_TRUE(dealt.json && dealt.evt() == "lc");
    EXPECT_EQ((*dealt.json)["Arr"].Size(), 7u);
    TableFrame head = readTable(client);
    ASSERT_TRUE(head.json && head.evt() == "fc");
    EXPECT_GE((*head.json)["C"].GetInt(), 1);
    // The bots before the user play at once: each turn ends with a discard naming the next seat.
    std::string next = (*dealt.json)["NName"].GetString();
    for (int i = 0; i < 40 && next != "dummybots"; ++i) {
        TableFrame move = readTable(client);
        ASSERT_TRUE(move.json);
        if (move.evt() == "dc") next = (*move.json)["NN"].GetString();
    }
    ASSERT_EQ(next, "dummybots");
    const int kept = (*dealt.json)["Arr"][0].GetInt();
    client.send(clientTableFrame(801, 1001, R"({"evt":"dc","C":[)" + std::to_string(kept) + "]}"));
    TableFrame notice = readTable(client);
    ASSERT_TRUE(notice.json);
    EXPECT_EQ(notice.evt(), "100") << "no discard before drawing or laying";
    client.send(clientTableFrame(801, 1001, R"({"evt":"bc"})"));
    TableFrame drawn = readTable(client);
    ASSERT_TRUE(drawn.json && drawn.evt() == "bc");
    EXPECT_EQ(std::string((*drawn.json)["N"].GetString()), "dummybots");
    const int card = (*drawn.json)["C"].GetInt();
    EXPECT_GE(card, 1);
    client.send(clientTableFrame(801, 1001, R"({"evt":"dc","C":[)" + std::to_string(card) + "]}"));
    TableFrame discarded = readTable(client);
    ASSERT_TRUE(discarded.json && discarded.evt() == "dc");
    EXPECT_EQ((*discarded.json)["C"].GetInt(), card);
    EXPECT_EQ(std::string((*discarded.json)["N"].GetString()), "dummybots");
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "demo_refused").empty(); }));
}

}  // namespace
