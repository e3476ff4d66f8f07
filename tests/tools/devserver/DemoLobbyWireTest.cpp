// The demo's lobby over a real connection to devserver (demo.json, its tables quick): one connection goes from game
// to game and from table to table, and every request is answered: rooms, tables, joins, quick play, the stake
// buttons, the stake options, a created table with the bots sitting down, join by number and its refusals, leaving.
// The user's gold is kept: the tables, the mail's gold, the card page, the store, the bets and the roulette all
// change one balance, which "uag", the next table and a second connection tell. A chat line comes back to its
// sender, in the chat room and at a table.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::RawSocket;

namespace {

DevServer::Options quickDemo() {
    DevServer::Options o;
    o.scenario = "demo.json";
    o.fixtures = "demo";
    o.extraArgs = {"--quick-tables", "--seed", "7"};
    return o;
}

// The message of a service frame: its JSON runs to the end of the frame.
std::shared_ptr<rapidjson::Document> serviceMessage(const Bytes& f) {
    if (f.size() < 6 || f[4] != 101) return nullptr;
    const std::string all(f.begin(), f.end());
    const std::size_t at = all.find("{\"evt\"");
    if (at == std::string::npos) return nullptr;
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(all.c_str() + at, all.size() - at);
    return doc->HasParseError() ? nullptr : doc;
}

// A join, leave or create-table answer, read by hand.
struct Answer {
    int classId = 0;
    int tableid = 0, seat = 0, status = -1, code = 0;  // status 0 OK, 1 FAILED, 2 DENIED
};

Answer answerOf(const Bytes& f) {
    Answer a;
    if (f.size() < 5) return a;
    a.classId = f[4];
    if (a.classId == 31 && f.size() >= 15) {  // JoinResponsePacket
        a.tableid = int(be32(f, 5)), a.seat = f[9], a.status = f[10], a.code = int(be32(f, 11));
    } else if (a.classId == 37 && f.size() >= 14) {  // LeaveResponsePacket
        a.tableid = int(be32(f, 5)), a.status = f[9], a.code = int(be32(f, 10));
    } else if (a.classId == 41 && f.size() >= 19) {  // CreateTableResponsePacket
        a.tableid = int(be32(f, 9)), a.seat = f[13], a.status = f[14], a.code = int(be32(f, 15));
    }
    return a;
}

Bytes intParam(const std::string& key, std::int32_t value) {
    return cat({str(key), Bytes{1}, i32(4), i32(value)});
}

// The client's side of one demo connection: what it sends, and the frames it reads until the one it waits for,
// the table messages on the way kept in `table`.
class Session {
  public:
    explicit Session(const DevServer& server) : socket("127.0.0.1", server.gamePort()) {}

    // The sign-in and the home screen's game choice: the login data, the rooms and the stakes.
    std::shared_ptr<rapidjson::Document> signIn() {
        socket.send(clientLoginFrame(R"({"Username":"demo01", "gameid":8005})", "secret-pw", 502));
        EXPECT_EQ(next()[4], 11) << "the sign-in answer";
        say(R"({"evt":"selectG", "gameid":8005})");
        auto login = heard();
        EXPECT_TRUE(login && (*login)["evt"] == "0");
        heard(), heard();
        if (!login) return nullptr;
        auto data = std::make_shared<rapidjson::Document>();
        data->Parse((*login)["data"].GetString());
        return data;
    }
    void say(const std::string& json) { socket.send(clientServiceFrame(json)); }
    void send(const Bytes& frame) { socket.send(frame); }
    void atTable(int tableid, const std::string& json) { socket.send(clientTableFrame(tableid, 1001, json)); }

    // The next frame that is no table message (empty when none comes).
    Bytes next() {
        for (int i = 0; i < 2000; ++i) {
            Bytes f = socket.readFrame();
            if (f.size() < 5 || f[4] != 100) return f;
            table.push_back(tableMessage(f));
        }
        return {};
    }
    std::shared_ptr<rapidjson::Document> heard() { return serviceMessage(next()); }
    // The next service message of this evt, passing over others (the bots' chat lines, notices).
    std::shared_ptr<rapidjson::Document> heard(const std::string& evt) {
        for (int i = 0; i < 20; ++i) {
            auto m = heard();
            if (!m) return nullptr;
            if ((*m)["evt"].IsString() && (*m)["evt"].GetString() == evt) return m;
        }
        return nullptr;
    }
    // The next table message of this evt, reading on when none is kept yet.
    TableFrame tableSaid(const std::string& evt) {
        for (int i = 0; i < 2000; ++i) {
            for (std::size_t k = 0; k < table.size(); ++k)
                if (table[k].json && table[k].evt() == evt) {
                    TableFrame found = table[k];
                    table.erase(table.begin() + static_cast<std::ptrdiff_t>(k));
                    return found;
                }
            Bytes f = socket.readFrame();
            if (f.empty()) return {};
            if (f[4] == 100) table.push_back(tableMessage(f));
        }
        return {};
    }

    Answer join(int tableid) {
        table.clear();
        send(frame(30, cat({i32(tableid), Bytes{0xFF}, i32(0)})));
        return answerOf(next());
    }
    Answer leave(int tableid) {
        send(frame(36, i32(tableid)));
        Answer a = answerOf(next());
        table.clear();
        return a;
    }
    std::int64_t gold() {
        say(R"({"evt":"uag"})");
        auto m = heard("uag");
        return m ? (*m)["ag"].GetInt64() : -1;
    }

    RawSocket socket;
    std::vector<TableFrame> table;
};

std::vector<std::string> seatNames(const rapidjson::Value& seats) {
    std::vector<std::string> out;
    for (const auto& s : seats.GetArray()) out.push_back(s["N"].GetString());
    return out;
}

TEST(DevServerDemoLobby, OneConnectionGoesFromGameToGameAndEveryRequestIsAnswered) {
    DevServer server(quickDemo());
    Session s(server);
    ASSERT_TRUE(s.signIn());
    const struct {
        int game;
        std::size_t tables;
        int listed, stake;  // a listed table to join and its stake
        int own;            // the game's own table, for quick play
    } games[] = {{8005, 8, 102, 500, 101},  {8013, 2, 402, 1000, 401}, {8008, 2, 502, 1000, 501},
                 {8021, 2, 802, 1000, 801}, {8007, 2, 502, 5000, 501}, {8005, 8, 101, 100, 101}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.game);
        s.say(R"({"evt":"selectG", "gameid":)" + std::to_string(g.game) + "}");
        auto rooms = s.heard();
        ASSERT_TRUE(rooms);
        EXPECT_EQ(std::string((*rooms)["evt"].GetString()), "2");
        auto stakes = s.heard();
        ASSERT_TRUE(stakes);
        EXPECT_EQ(std::string((*stakes)["evt"].GetString()), "ltv");
        s.say(R"({"evt":"selectR", "gameid":)" + std::to_string(g.game) + R"(, "id":1})");
        auto room = s.heard();
        ASSERT_TRUE(room);
        EXPECT_EQ(std::string((*room)["evt"].GetString()), "selectR");
        s.send(frame(145, cat({Bytes{0}, i32(g.game), str("0/1")})));  // the lobby subscription
        const Bytes list = s.next();
        ASSERT_GE(list.size(), 9u);
        EXPECT_EQ(list[4], 153) << "a TableSnapshotListPacket";
        EXPECT_EQ(be32(list, 5), g.tables);

        // A listed table, then the game's own by quick play: each is joined, seats the user, and is left.
        for (int way = 0; way < 2; ++way) {
            Answer joined;
            if (way == 0) {
                joined = s.join(g.listed);
            } else {
                s.table.clear();
                s.say(R"({"evt":"searchT", "gameid":)" + std::to_string(g.game) + "}");
                joined = answerOf(s.next());
            }
            const int expected = way == 0 ? g.listed : g.own;
            EXPECT_EQ(joined.classId, 31);
            EXPECT_EQ(joined.status, 0) << "OK";
            EXPECT_EQ(joined.tableid, expected);
            const TableFrame seated = s.tableSaid("stable");
            ASSERT_TRUE(seated.json);
            EXPECT_EQ(seated.tableid, expected);
            rapidjson::Document data;
            data.Parse((*seated.json)["data"].GetString());
            EXPECT_EQ(data["Id"].GetInt(), expected);
            if (way == 0) {
                EXPECT_EQ(data["M"].GetInt(), g.stake) << "the listed table's stake";
            }
            const Answer left = s.leave(expected);
            EXPECT_EQ(left.classId, 37);
            EXPECT_EQ(left.status, 0);
            EXPECT_EQ(left.tableid, expected);
        }
    }
    // A stake button: the first open table of that stake.
    s.table.clear();
    s.say(R"({"evt":"playnow", "D":0, "M":1000, "S":0})");
    const Answer played = answerOf(s.next());
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.tableid, 103);
    EXPECT_EQ(s.leave(103).status, 0);

    // A game without a demo table: its rooms and no table; quick play says so.
    s.say(R"({"evt":"selectG", "gameid":8002})");
    ASSERT_TRUE(s.heard("ltv"));
    s.say(R"({"evt":"searchT", "gameid":8002})");
    auto none = s.heard();
    ASSERT_TRUE(none);
    EXPECT_EQ(std::string((*none)["evt"].GetString()), "searchTErr");
    EXPECT_NE(std::string((*none)["data"].GetString()), "");
}

TEST(DevServerDemoLobby, ACreatedTableSeatsTheUserFirstAndJoinsByNumberAreAnsweredOrRefused) {
    DevServer server(quickDemo());
    Session s(server);
    ASSERT_TRUE(s.signIn());
    s.say(R"({"evt":"selectG", "gameid":8008})");
    ASSERT_TRUE(s.heard("ltv"));

    // The stake options: the ones the user's 500,000 covers ten times are offered.
    s.say(R"({"evt":"pctable"})");
    auto options = s.heard("pctable");
    ASSERT_TRUE(options);
    rapidjson::Document list;
    list.Parse((*options)["data"].GetString());
    ASSERT_TRUE(list.IsArray() && list.Size() > 2);
    for (const auto& o : list.GetArray())
        EXPECT_EQ(o["D"].GetInt(), 10 * o["M"].GetInt64() <= 500000 ? 1 : 0) << o["M"].GetInt();

    // Create a Poker table at 2,000 for five: the table is answered, the user sits first as its host, then the
    // four bots sit down one by one, and the hand is dealt.
    s.send(frame(40, cat({i32(1), i32(8008), Bytes{5}, i32(3), intParam("gameId", 8008), intParam("Mark", 2000),
                          intParam("Player", 5), i32(0)})));
    const Answer made = answerOf(s.next());
    EXPECT_EQ(made.classId, 41);
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.tableid, 1001);
    const Answer joined = answerOf(s.next());
    EXPECT_EQ(joined.classId, 31);
    EXPECT_EQ(joined.tableid, 1001);
    EXPECT_EQ(joined.seat, 0);
    const TableFrame ctable = s.tableSaid("ctable");
    ASSERT_TRUE(ctable.json);
    rapidjson::Document table;
    table.Parse((*ctable.json)["data"].GetString());
    EXPECT_EQ(table["M"].GetInt(), 2000);
    EXPECT_EQ(seatNames(table["ArrP"]), std::vector<std::string>{"demo"});
    std::vector<std::string> sat;
    for (int i = 0; i < 4; ++i) {
        const TableFrame j = s.tableSaid("jtable");
        ASSERT_TRUE(j.json) << i;
        rapidjson::Document seat;
        seat.Parse((*j.json)["data"].GetString());
        sat.push_back(seat["N"].GetString());
    }
    EXPECT_EQ(sat, (std::vector<std::string>{"Lan Anh", "Quốc Bảo", "Thu Hà", "Đức Minh"}));
    EXPECT_TRUE(s.tableSaid("lc").json) << "the hand is dealt";
    EXPECT_EQ(s.leave(1001).status, 0);

    // Join by number: the created table again, the game's own table, a full table, a number that is no table.
    const struct {
        int number;
        int status, code;
        const char* notice;
    } cases[] = {{1001, 0, 0, nullptr}, {501, 0, 0, nullptr}, {1234567, 2, -3, "Không có bàn số 1234567."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const Answer a = s.join(c.number);
        EXPECT_EQ(a.classId, 31);
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.code, c.code);
        if (c.notice) {
            auto notice = s.heard("13");
            ASSERT_TRUE(notice);
            EXPECT_EQ(std::string((*notice)["Cmd"].GetString()), c.notice);
        } else {
            const TableFrame seated = s.tableSaid("stable");
            ASSERT_TRUE(seated.json);
            EXPECT_EQ(seated.tableid, c.number);
            EXPECT_EQ(s.leave(c.number).status, 0);
        }
    }
    s.say(R"({"evt":"selectG", "gameid":8005})");
    ASSERT_TRUE(s.heard("ltv"));
    const Answer full = s.join(104);
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.code, -1) << "the table is full";
    // The Tien Len table 1001 is no table: the one created was Poker's.
    EXPECT_EQ(s.join(1001).code, -3);
    ASSERT_TRUE(s.heard("13"));
    EXPECT_EQ(s.join(101).status, 0);
}

TEST(DevServerDemoLobby, TheUsersGoldIsKeptForTheSession) {
    DevServer server(quickDemo());
    Session s(server);
    auto login = s.signIn();
    ASSERT_TRUE(login);
    EXPECT_EQ((*login)["AG"].GetInt64(), 500000);
    EXPECT_EQ(s.gold(), 500000);

    // A mail's gold, the card page, the store.
    s.say(R"({"evt":"15", "T":2, "Id":11})");
    auto claimed = s.heard("31");
    ASSERT_TRUE(claimed);
    EXPECT_EQ((*claimed)["AG"].GetInt64(), 50000);
    EXPECT_EQ(s.gold(), 550000);
    EXPECT_EQ(request(server.httpPort(), "GET", "/card.php?u=demo&ma=1234&so=5678&nm=VIETTEL").body, "0");
    EXPECT_EQ(s.gold(), 650000) << "the card page credited the account";
    s.say(R"({"evt":"iap_ios", "receipt":"r"})");
    auto bought = s.heard("iap_ios");
    ASSERT_TRUE(bought);
    EXPECT_EQ((*bought)["gold"].GetInt64(), 750000);

    // Bets are taken from it; one it does not cover is refused and takes nothing.
    s.say(R"({"evt":"fb", "AG":1000, "Bet":1, "ID":501})");
    auto bet = s.heard("fb");
    ASSERT_TRUE(bet);
    EXPECT_EQ((*bet)["AG"].GetInt64(), 749000);
    s.say(R"({"evt":"xs", "T":1, "AG":900000, "N":7})");
    ASSERT_TRUE(s.heard("13"));
    EXPECT_EQ(s.gold(), 749000);
    s.say(R"({"evt":"10", "AG":9000, "Name":"lan"})");
    ASSERT_TRUE(s.heard("10"));
    EXPECT_EQ(s.gold(), 740000);
    // The roulette stakes and pays the same gold.
    s.say(R"({"evt":"rlm", "OV":"100;", "Num":"17;"})");
    auto spin = s.heard("rl");
    ASSERT_TRUE(spin);
    EXPECT_EQ((*spin)["OV"].GetInt64(), 739900);
    s.say(R"({"evt":"frl", "id":)" + std::to_string((*spin)["id"].GetInt()) + "}");
    auto paid = s.heard("frl");
    ASSERT_TRUE(paid);
    const std::int64_t afterSpin = 739900 + (*paid)["AG"].GetInt64();
    EXPECT_EQ(s.gold(), afterSpin);

    // A round at Xoc Dia: the table starts from that gold, and its result stays after the leave.
    s.say(R"({"evt":"selectG", "gameid":8013})");
    ASSERT_TRUE(s.heard("ltv"));
    ASSERT_EQ(s.join(401).status, 0);
    const TableFrame seated = s.tableSaid("stable");
    ASSERT_TRUE(seated.json);
    rapidjson::Document data;
    data.Parse((*seated.json)["data"].GetString());
    std::int64_t atTable = -1;
    for (const auto& p : data["ArrP"].GetArray())
        if (std::string(p["N"].GetString()) == "demo") atTable = p["AG"].GetInt64();
    EXPECT_EQ(atTable, afterSpin);
    ASSERT_TRUE(s.tableSaid("startgame").json);
    s.atTable(401, R"({"evt":"bet", "M":1000, "N":1})");
    const TableFrame finish = s.tableSaid("finish");
    ASSERT_TRUE(finish.json);
    rapidjson::Document result;
    result.Parse((*finish.json)["data"].GetString());
    std::int64_t after = -1;
    for (const auto& p : result.GetArray())
        if (std::string(p["N"].GetString()) == "demo") after = p["AG"].GetInt64();
    ASSERT_GE(after, 0) << compact(result);
    EXPECT_NE(after, afterSpin) << "the bet won or lost";
    EXPECT_EQ(s.leave(401).status, 0);
    EXPECT_EQ(s.gold(), after);

    // A second connection of the account signs in with it.
    Session again(server);
    auto second = again.signIn();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["AG"].GetInt64(), after);
    ASSERT_TRUE(server.waitForRecord([&](const auto& lines) {
        auto notes = withEvent(lines, "demo_gold");
        return !notes.empty() && std::string((*notes.back())["detail"].GetString()) == std::to_string(after);
    })) << "the record tells each change of the table's gold";
}

TEST(DevServerDemoLobby, TheUsersChatLineComesBackInTheChatRoomAndAtTheTable) {
    DevServer server(quickDemo());
    Session s(server);
    ASSERT_TRUE(s.signIn());
    s.say(R"({"evt":16, "T":1, "N":"demo#01", "D":"Chào cả nhà"})");
    auto mine = s.heard("16");
    ASSERT_TRUE(mine);
    EXPECT_EQ(std::string((*mine)["N"].GetString()), "demo#01");
    EXPECT_EQ(std::string((*mine)["D"].GetString()), "Chào cả nhà");
    auto other = s.heard("16");
    ASSERT_TRUE(other);
    EXPECT_NE(std::string((*other)["N"].GetString()), "demo#01") << "and someone answers";

    ASSERT_EQ(s.join(101).status, 0);
    s.atTable(101, R"({"evt":"chattable", "Name":"demo", "NName":"", "Data":"Ván này tôi thắng", "T":""})");
    const TableFrame back = s.tableSaid("chattable");
    ASSERT_TRUE(back.json);
    EXPECT_EQ(back.tableid, 101);
    EXPECT_EQ(std::string((*back.json)["Name"].GetString()), "demo");
    EXPECT_EQ(std::string((*back.json)["Data"].GetString()), "Ván này tôi thắng");
}

}  // namespace
