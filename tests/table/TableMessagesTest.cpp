// The table messages' way in: the common step of an evt before the game's own, nothing for a game that has no
// table open, and the processing gate holding received messages until the table scene opens it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "games/shedding/GameSam.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/routing/GameTransportPacketProcessor.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"

namespace {

using table_test::TIEN_LEN;

constexpr int SAM = 8012;

constexpr int ROULETTE = 9006;

class TableMessagesTest : public table_test::TableTest {
  protected:
    std::shared_ptr<Game> openModel(int gameId) { return offlineTable(gameId); }

    static std::string withData(const std::string& evt, const JSONNode& data) {
        return JSONNode::object().add("evt", evt).add("data", data.toChannelText()).toChannelText();
    }
    static JSONNode seat(const std::string& name) { return JSONNode::object().add("N", name).add("AG", 1000); }
};

TEST_F(TableMessagesTest, TheCommonStepRunsBeforeTheGamesOwn) {
    auto model = openModel(TIEN_LEN);
    ASSERT_TRUE(model);
    std::vector<std::string> seenByGame;
    // The game's rows see what the common step made of the message.
    engine::Subscription rows = TableMessageRouter::gameRows(
        TIEN_LEN,
        {{"jtable", [&](JSONNode&) { seenByGame.push_back("jtable seats=" + std::to_string(model->players.size())); }},
         {"finish",
          [&](JSONNode&) {
              seenByGame.push_back(std::string("finish host ready=") + (model->hostPlayer()->isReady ? "yes" : "no") +
                                   " other ready=" + (model->players[1]->isReady ? "yes" : "no"));
          },
          ANY_STATE, CommonRow::RunsFirst}});
    TableMessageRouter::inject(
        TIEN_LEN, withData("stable", JSONNode::object().add("Id", 3).add("M", 100).add(
                                         "ArrP", JSONNode::array().append(seat("lan")).append(seat("me")))));
    TableMessageRouter::inject(TIEN_LEN, withData("jtable", seat("minh")));
    model->players[1]->isReady = true;
    TableMessageRouter::inject(TIEN_LEN, withData("finish", JSONNode::array()));
    EXPECT_EQ(seenByGame, (std::vector<std::string>{"jtable seats=3", "finish host ready=yes other ready=no"}));
}

TEST_F(TableMessagesTest, AMessageForAGameWithNoTableOpenIsLoggedAndDropped) {
    EXPECT_FALSE(openModel(ROULETTE)) << "roulette has no table model";
    TableMessageRouter::inject(ROULETTE, withData("jtable", seat("lan")));
    EXPECT_TRUE(log.contains("GameTransportPacket: no table is open, jtable dropped"));
    EXPECT_FALSE(GameApplication::game());
    // The next message of a game that has a table goes through as usual.
    auto model = openModel(TIEN_LEN);
    TableMessageRouter::inject(TIEN_LEN, withData("jtable", seat("lan")));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->players.size(), 1u);
}

// A game's row reaches the open table's model only when it is the game's own; else the message goes with a line.
TEST_F(TableMessagesTest, AGamesRowRunsOnItsOwnModelAndDropsTheMessageWithALineOtherwise) {
    std::vector<Game*> ranOn;
    const MessageRow::Handler row =
        TableRows::onModel<GameSam>("Sam", [&](GameSam& game, JSONNode&) { ranOn.push_back(&game); });
    JSONNode message = JSONNode::object().add("evt", "sdc").add("N", "lan");
    row(message);
    EXPECT_TRUE(log.contains("no Sam table is open; sdc dropped")) << "no table at all";
    log.clear();
    ASSERT_TRUE(openModel(TIEN_LEN));
    row(message);
    EXPECT_TRUE(log.contains("no Sam table is open; sdc dropped")) << "a Tien Len table is no Sam table";
    EXPECT_TRUE(ranOn.empty());
    log.clear();
    auto sam = openModel(SAM);
    ASSERT_TRUE(sam);
    row(message);
    EXPECT_EQ(ranOn, std::vector<Game*>{sam.get()});
    EXPECT_FALSE(log.contains("dropped"));
}

// The seat a message names under a key, or none with one line that names the step, the name and the key.
TEST_F(TableMessagesTest, TheSeatAMessageNamesIsFoundOrItsStepIsLoggedWithTheNameAndTheKey) {
    auto model = openModel(TIEN_LEN);
    ASSERT_TRUE(model);
    TableMessageRouter::inject(
        TIEN_LEN, withData("stable", JSONNode::object().add("Id", 3).add("M", 100).add(
                                         "ArrP", JSONNode::array().append(seat("lan")).append(seat("me")))));
    ASSERT_EQ(model->players.size(), 2u);
    const JSONNode message = JSONNode::object().add("N", "lan").add("NN", "hoa").add("Name", "");
    struct Case {
        const char* key;
        const char* seat;  // none: no seat
        const char* line;
    };
    const Case cases[] = {
        {"N", "lan", nullptr},
        {"NN", nullptr, R"(bm: no seat named "hoa" (NN), skipped)"},
        {"Name", nullptr, R"(bm: no seat named "" (Name), skipped)"},
        {"CN", nullptr, R"(bm: no seat named "" (CN), skipped)"},
    };
    for (const Case& c : cases) {
        log.clear();
        auto found = TableRecords::seatNamed(*model, message, c.key, "bm");
        if (c.seat) {
            ASSERT_TRUE(found) << c.key;
            EXPECT_EQ(found, model->getPlayer(c.seat)) << c.key;
            EXPECT_FALSE(log.contains("no seat named")) << c.key;
        } else {
            EXPECT_FALSE(found) << c.key;
            EXPECT_EQ(log.count(c.line), 1) << c.key;
        }
    }
}

TEST_F(TableMessagesTest, TextThatIsNoMessageIsLoggedAndTheNextOneRoutes) {
    auto model = openModel(TIEN_LEN);
    TableMessageRouter::inject(TIEN_LEN, R"({"evt":"jtable","data":"not json"})");
    TableMessageRouter::inject(TIEN_LEN, "{{{");
    TableMessageRouter::inject(TIEN_LEN, withData("jtable", seat("lan")));
    EXPECT_TRUE(log.contains("table message jtable: its data is no JSON document"));
    ASSERT_EQ(model->players.size(), 1u);
    EXPECT_EQ(model->players[0]->name, "lan");
}

// A join lays every seat out again; the log tells each seat's place and view on the one line of that layout.
TEST_F(TableMessagesTest, AJoinLogsEverySeatsPlaceOnOneLine) {
    auto model = openModel(TIEN_LEN);
    ASSERT_TRUE(model);
    TableMessageRouter::inject(
        TIEN_LEN, withData("stable", JSONNode::object().add("Id", 3).add("M", 100).add(
                                         "ArrP", JSONNode::array().append(seat("lan")).append(seat("hoa")))));
    const int before = log.count("seats placed: ");
    TableMessageRouter::inject(TIEN_LEN, withData("jtable", seat("minh")));
    ASSERT_EQ(model->players.size(), 3u);
    EXPECT_EQ(log.count("seats placed: "), before + 1);
    std::string placed;
    for (const auto& l : log.all())
        if (l.find("seats placed: ") != std::string::npos) placed = l;
    for (const auto& p : model->players) {
        const std::regex place(p->name + R"( at \(-?[0-9.e+-]+, -?[0-9.e+-]+\) occupiedPos )" +
                               std::to_string(*model->getViewIndexOfPlayer(*p)) + "(;|\\s*$)");
        EXPECT_TRUE(std::regex_search(placed, place)) << p->name << " in: " << placed;
    }
    EXPECT_FALSE(log.contains("position: (")) << "no line per seat";
}

// The join answer closes the gate; packets go on arriving and wait. Opened, they come one per fixed step, in the
// order the server sent them.
TEST_F(TableMessagesTest, TheGateHoldsTableMessagesUntilItOpensThenDeliversThemInOrder) {
    test_support::DevServer server("tables.json");
    signIn(server, "create4", TIEN_LEN);
    openTable();
    connection->lockProcessing();
    // ctable, three jtable and three rtable, cctable and setting arrive while the gate is closed.
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() == 9; }));
    frames(50);
    EXPECT_TRUE(game()->players.empty());
    EXPECT_EQ(connection->queuedPackets(), 9u);
    connection->unLockProcessing();
    std::vector<std::size_t> seats;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seats.push_back(game()->players.size());
    }
    EXPECT_EQ(seats, (std::vector<std::size_t>{1, 2, 3, 4}));
    std::vector<std::string> names;
    for (const auto& p : game()->players) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"create4", "lan", "minh", "hoa"}));
    EXPECT_EQ(connection->queuedPackets(), 5u);
}

}  // namespace
