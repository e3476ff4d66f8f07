// The table router: the connection's game picks the game's rows; the common row of an evt runs first, then the
// game's, unless the game's row skips it.
#include "session/routing/TableMessageRouter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "json/NestedDocuments.h"
#include "protocol/packets/SessionPackets.h"
#include "session/ServerClient.h"
#include "session/SessionTestSupport.h"

using session_test::LogLines;

namespace {

constexpr int TIEN_LEN = 8005;
constexpr int SAM = 8012;
constexpr RouteStates WAITING = routeState(0);
constexpr RouteStates PLAYING = routeState(1);

using Calls = std::vector<std::string>;

class TableRouterTest : public ::testing::Test {
  protected:
    MessageRow::Handler record(std::string who) {
        return [this, who](JSONNode& m) { calls.push_back(who + " " + m.getString("evt")); };
    }

    RouteStates current = WAITING | PLAYING;
    engine::Subscription provider = TableMessageRouter::setStateProvider([this] { return current; });
    Calls calls;
};

TEST_F(TableRouterTest, CommonRowFirstThenTheGamesUnlessTheGamesRowSkipsIt) {
    engine::Subscription common = TableMessageRouter::commonRows({
        {"lc", record("common")},
        {"jtable", record("common")},
        {"finish", record("common")},
        {"sgame", record("common"), WAITING},
        {"chot", record("common")},
    });
    engine::Subscription tienLen =
        TableMessageRouter::gameRows(TIEN_LEN, {
                                                   {"lc", record("tienlen")},
                                                   {"finish", record("tienlen"), ANY_STATE, CommonRow::Skipped},
                                                   {"dc", record("tienlen")},
                                                   {"sgame", record("tienlen"), PLAYING},
                                                   {"chot", record("tienlen"), WAITING, CommonRow::Skipped},
                                               });
    engine::Subscription sam = TableMessageRouter::gameRows(SAM, {{"lc", record("sam")}});

    struct Case {
        int gameId;
        std::string evt;
        RouteStates state;
        Calls called;
        std::string note;  // the one line after the message's own; empty: none
    };
    const std::vector<Case> cases = {
        {TIEN_LEN, "lc", PLAYING, {"common lc", "tienlen lc"}, ""},
        {TIEN_LEN, "finish", PLAYING, {"tienlen finish"}, ""},
        {TIEN_LEN, "jtable", PLAYING, {"common jtable"}, ""},
        {TIEN_LEN, "dc", PLAYING, {"tienlen dc"}, ""},
        {SAM, "lc", PLAYING, {"common lc", "sam lc"}, ""},
        {SAM, "finish", PLAYING, {"common finish"}, ""},
        {SAM, "dc", PLAYING, {}, R"(GameTransportPacket: no row for evt "dc" of game 8012)"},
        {9999, "lc", PLAYING, {"common lc"}, ""},
        // Each row answers to its own state; a refused part is told in one line.
        {TIEN_LEN,
         "sgame",
         WAITING,
         {"common sgame"},
         R"(GameTransportPacket: evt "sgame" of game 8005 not allowed in state 0x1)"},
        {TIEN_LEN,
         "sgame",
         PLAYING,
         {"tienlen sgame"},
         R"(GameTransportPacket: evt "sgame" of game 8005 not allowed in state 0x2)"},
        // A row that skips the common one keeps it from running even while the state refuses the row itself.
        {TIEN_LEN, "chot", PLAYING, {}, R"(GameTransportPacket: evt "chot" of game 8005 not allowed in state 0x2)"},
        {TIEN_LEN, "chot", WAITING, {"tienlen chot"}, ""},
    };
    for (const auto& c : cases) {
        LogLines log;
        calls.clear();
        current = c.state;
        TableMessageRouter::inject(c.gameId, R"({"evt":")" + c.evt + R"("})");
        EXPECT_EQ(calls, c.called) << c.gameId << " " << c.evt;
        const auto lines = log.all();
        ASSERT_EQ(lines.size(), c.note.empty() ? 1u : 2u) << c.gameId << " " << c.evt;
        EXPECT_NE(lines[0].find("GameTransportPacket: {\"evt\""), std::string::npos) << lines[0];
        if (!c.note.empty()) {
            EXPECT_NE(lines[1].find(c.note), std::string::npos) << lines[1];
        }
    }
}

TEST_F(TableRouterTest, AFailingCommonRowKeepsTheGamesRowFromRunningAndTheNextMessageRoutes) {
    engine::Subscription common = TableMessageRouter::commonRows(
        {{"rjtable", [](const JSONNode&) { throw std::out_of_range("seat 9 of 4"); }}, {"ready", record("common")}});
    engine::Subscription game = TableMessageRouter::gameRows(TIEN_LEN, {{"rjtable", record("tienlen")}});
    LogLines log;
    TableMessageRouter::inject(TIEN_LEN, R"({"evt":"rjtable"})");
    TableMessageRouter::injectMessage(TIEN_LEN, JSONNode::object().add("evt", "ready"));
    EXPECT_EQ(calls, Calls{"common ready"});
    EXPECT_TRUE(log.contains(R"(GameTransportPacket: evt "rjtable" failed: seat 9 of 4)"));
}

TEST_F(TableRouterTest, ACommonRowThatDropsTheGamesRowsEndsTheMessageThere) {
    engine::Subscription game;
    engine::Subscription common = TableMessageRouter::commonRows({{"ltable", [&](JSONNode& m) {
                                                                       calls.push_back("common ltable");
                                                                       game.reset();  // the table screen closes
                                                                   }}});
    game = TableMessageRouter::gameRows(TIEN_LEN, {{"ltable", record("tienlen")}});
    TableMessageRouter::inject(TIEN_LEN, R"({"evt":"ltable"})");
    EXPECT_EQ(calls, Calls{"common ltable"});
}

// A join's seat record travels as text under "data" and holds the player's address. The log line's redaction
// parses it to leave "sIP" out and leaves that parse to the first row that reads "data"; the row still sees the
// address, the line never does, whatever the row does to the record, and a second reader gets a parse of its own.
TEST_F(TableRouterTest, AJoinsParsedDataIsSharedWithItsRowAndItsAddressStaysOutOfTheLog) {
    const JSONNode record = JSONNode::object().add("N", "lan").add("AG", 820000).add("sIP", "10.0.0.7");
    struct Read {
        bool shared = false;
        std::string address;
    };
    std::vector<Read> reads;
    const auto reader = [&](JSONNode& m) {
        const std::string text = m.getString("data");
        auto taken = NestedDocuments::take(text);
        JSONParseResult data = taken ? JSONParseResult::success(std::move(*taken)) : JSONNode::parse(text);
        ASSERT_TRUE(data);
        reads.push_back({bool(taken), data.node().getString("sIP")});
        data.node().add("sIP", "10.0.0.8").add("N", "changed");  // the row owns what it took
    };
    engine::Subscription common = TableMessageRouter::commonRows({{"jtable", reader}});
    engine::Subscription game = TableMessageRouter::gameRows(TIEN_LEN, {{"jtable", reader}});

    LogLines log;
    TableMessageRouter::inject(
        TIEN_LEN, JSONNode::object().add("evt", "jtable").add("data", record.toChannelText()).toChannelText());
    TableMessageRouter::injectMessage(TIEN_LEN,
                                      JSONNode::object().add("evt", "jtable").add("data", record.toChannelText()));
    ASSERT_EQ(reads.size(), 4u);
    for (std::size_t k = 0; k < reads.size(); ++k) {
        EXPECT_EQ(reads[k].shared, k % 2 == 0) << "read " << k << ": the common row takes the log line's parse";
        EXPECT_EQ(reads[k].address, "10.0.0.7") << "read " << k;
    }
    EXPECT_FALSE(NestedDocuments::keeping()) << "nothing is kept past the message";
    const std::string line = R"(GameTransportPacket: {"evt":"jtable", "data":"{\"N\":\"lan\", \"AG\":820000}"})";
    EXPECT_EQ(log.count(line), 2);
    for (const auto& l : log.all()) {
        EXPECT_EQ(l.find("10.0.0."), std::string::npos) << l;
        EXPECT_EQ(l.find("changed"), std::string::npos) << l;
    }
}

// The game is the connection's, whatever the message says; the packet's table becomes the connection's.
TEST_F(TableRouterTest, APacketIsRoutedByTheConnectionsGameAndSetsItsTable) {
    engine::Subscription tienLen = TableMessageRouter::gameRows(TIEN_LEN, {{"lc", record("tienlen")}});
    engine::Subscription sam = TableMessageRouter::gameRows(SAM, {{"lc", record("sam")}});
    auto connection = ServerClient::create();
    connection->gameId = TIEN_LEN;
    connection->tableId = 3;
    const std::string text = R"({"evt":"lc","gameid":8012,"C":[3,17]})";
    game::io::protocol::GameTransportPacket packet(41, 7, std::vector<uint8_t>(text.begin(), text.end()));

    LogLines log;
    TableMessageRouter::handleGameTransportPacket(*connection, packet);
    EXPECT_EQ(calls, Calls{"tienlen lc"});
    EXPECT_EQ(connection->tableId, 41);
    EXPECT_TRUE(log.contains("GameTransportPacket: " + text));

    // A message that fails to parse still names the table the server speaks of.
    const std::string broken = R"({"evt":"lc")";
    TableMessageRouter::handleGameTransportPacket(
        *connection,
        game::io::protocol::GameTransportPacket(42, 7, std::vector<uint8_t>(broken.begin(), broken.end())));
    EXPECT_EQ(connection->tableId, 42);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(log.contains("GameTransportPacket: not JSON ("));
}

}  // namespace
