// Between two hands at each of the eleven tables: a hand is dealt and ends with the table's own result messages,
// and then the table must be whole for the next one. Every seat's gold label reaches the result's gold; a table
// whose hands start without a ready step (its catalogue row) leaves no seat darkened and runs no ready ring, the
// others offer the ready button; the leave button comes back, a tap on it shows at once that it was taken and asks
// once, however often it is tapped, and the accepted leave takes the user to the lobby. The table's messages come
// from the test; devserver (between.json) takes the leave request, and accepts it or keeps the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Utils.h"
#include "app/session/SessionPacketHandlers.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "games/shedding/SheddingTestSupport.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/routing/PacketRouter.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GameIds.h"

namespace {

struct Table {
    const char* name;
    int gameId;
    bool autoExit;                    // the table asks to go with {"evt":"autoExit"}
    std::vector<std::string> deal;    // the hand's start, in order
    std::vector<std::string> result;  // its end, in order
};

// The seats: lan (the host), the user, minh; their gold after the hand.
constexpr int LAN_AFTER = 402000, ME_AFTER = 497000, MINH_AFTER = 301000;

// A message whose document travels as text under "data", as the server writes it; Xoc Dia's result also names
// its outcome.
std::string data(const std::string& evt, const std::string& document, int outcome = 0) {
    JSONNode m = JSONNode::object().add("evt", evt);
    if (outcome) m.add("result", outcome);
    return m.add("data", JSONNode(document)).toStandardJson();
}

// A result list of the three seats with the fields each family reads besides "N", "M" and "AG".
std::string results(const std::string& me, const std::string& extra) {
    auto seat = [&](const std::string& n, int m, int ag) {
        return R"({"N":")" + n + R"(","M":)" + std::to_string(m) + R"(,"AG":)" + std::to_string(ag) + extra + "}";
    };
    return "[" + seat("lan", 2000, LAN_AFTER) + "," + seat(me, -3000, ME_AFTER) + "," + seat("minh", 1000, MINH_AFTER) +
           "]";
}

const char* const HAND13 = "[1,14,27,40,2,15,28,41,3,16,29,42,5]";

std::vector<Table> everyTable(const std::string& me) {
    const std::string shed = results(me, R"(,"V":1,"D":0,"ArrCard":[])");
    const std::string binh = results(me, R"(,"MB":0,"BL":false,"D":0,"ArrCard":)" + std::string(HAND13));
    const std::string bets = results(me, R"(,"S":1,"ArrCard":[],"ArrWin":[])");
    const std::string dummy = results(me, R"(,"V":0,"MD":0,"MF":0,"MB":0,"ArrC":[],"ArrD":[],"ArrBT":[],"ArrBM":[])");
    const std::string chanMarks = R"({"N":"lan","M":4,"C":"Ù","CE":"Xuông","G":0,"ArrMark":[{"N":"lan","A":)" +
                                  std::to_string(LAN_AFTER) + R"(},{"N":")" + me + R"(","A":)" +
                                  std::to_string(ME_AFTER) + R"(},{"N":"minh","A":)" + std::to_string(MINH_AFTER) +
                                  "}]}";
    const std::string lc13 = R"({"evt":"lc","Arr":)" + std::string(HAND13) + R"(,"NName":"lan"})";
    return {
        {"TienLen", GAME_ID_TIENLEN, false, {lc13}, {data("finish", shed)}},
        {"Sam",
         GAME_ID_SAM,
         false,
         {R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3,16],"NName":"lan"})"},
         {data("finish", shed)}},
        {"MauBinh", GAME_ID_BINH, false, {data("lc", HAND13)}, {data("finish", binh)}},
        {"TaLa",
         GameType::TALA,
         false,
         {R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3],"NName":"lan"})"},
         {data("finish", shed)}},
        {"Dummy",
         GameType::DUMMY,
         false,
         {R"({"evt":"lc","Arr":[43,44,8,21,38,15,10],"NName":"lan"})"},
         {data("finish", dummy)}},
        {"Chan",
         GameType::CHAN,
         false,
         {R"({"evt":"lc","N":"lan","NN":"lan","C":54,"Arr":[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,69,97]})"},
         {data("finish", R"({"C":0,"TC":25,"I":26,"N":"lan","Arr":[2,3,4,6,7,8,29,30,31,32]})"),
          data("kg", chanMarks)}},
        {"Poker", GAME_ID_POKER, true, {R"({"evt":"lc","Arr":"[1,27]","Dealer":"lan"})"}, {data("finish", bets)}},
        {"Lieng", GAME_ID_LIENG, true, {R"({"evt":"lc","Arr":"[1,27,40]","Dealer":"lan"})"}, {data("finish", bets)}},
        {"NineK", GAME_ID_9K, true, {R"({"evt":"lc","Arr":"[1,27]","Dealer":"lan"})"}, {data("finish", bets)}},
        {"XiTo", GAME_ID_XITO, false, {data("lc", "[6,14]")}, {data("finish", bets)}},
        {"XocDia", GameType::XOCDIA, true, {R"({"evt":"startgame"})"}, {data("finish", results(me, ""), 3)}},
    };
}

std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    for (const Table& t : everyTable("me")) out.push_back(t.name);
    return out;
}

class BetweenHands : public shedding_test::SheddingTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        SheddingTest::SetUp();
        engine::Scenes::add(GameApplication::LOBBYSCENE, [] { engine::Node::create("Lobby"); });
        // The shell's answer to the leave response, which the table's leave runs.
        packets = PacketRouter::rows(SessionPacketHandlers::rows());
    }
    void TearDown() override {
        engine::Scenes::remove(GameApplication::LOBBYSCENE);
        SheddingTest::TearDown();
    }

    Table table(const std::string& me) const {
        for (const Table& t : everyTable(me))
            if (t.name == GetParam()) return t;
        throw std::runtime_error("no table " + GetParam());
    }
    void inject(const std::string& text) { TableMessageRouter::inject(gameId, text); }

    // The user seated between lan, the host, and minh.
    void seat(const std::string& me) {
        const std::string seats = R"([{"N":"lan","AG":400000,"isStart":true},{"N":")" + me +
                                  R"(","AG":500000,"isStart":false},{"N":"minh","AG":300000,"isStart":true}])";
        inject(data("stable", R"({"N":"B","M":1000,"Id":12,"T":0,"AG":10,"V":0,"ArrP":)" + seats + "}"));
        frames(2);
    }

    // The user at the table of the case, on devserver as `account`.
    void sitDown(const std::string& how) {
        account = how + (table("me").autoExit ? "auto" : "");
        t = table(account);
        gameId = t.gameId;
        server = std::make_unique<test_support::DevServer>(std::string(FERRO_SOURCE_DIR) +
                                                           "/tests/games/scenarios/between.json");
        signIn(*server, account, t.gameId);
        openTable();
        seat(account);
        ASSERT_TRUE(game() && game()->thisPlayer) << "the user is seated";
    }
    // A hand dealt, played for a while and ended with the table's result.
    void playAHand() {
        for (const auto& m : t.deal) {
            inject(m);
            advance(0.5);
        }
        advance(2);
        for (const auto& m : t.result) {
            inject(m);
            advance(0.5);
        }
    }
    // Runs the clock until the leave button shows, for at most 15 s; the seconds waited.
    double untilLeaveShows() {
        double waited = 0;
        while (!leaveShown() && waited < 15) {
            advance(0.1);
            waited += 0.1;
        }
        return waited;
    }

    static bool darkened(const Player& seat) { return seat.image_curtain && seat.image_curtain->colour().a > 0.01f; }
    static std::string goldShown(const Player& seat) {
        return seat.viewControl && seat.viewControl->ag ? seat.viewControl->ag->plainText() : "";
    }
    engine::Node* leaveButton() const {
        GameScene* s = GameApplication::gameScene();
        return s && s->buttonLeaveTable ? s->buttonLeaveTable.get() : nullptr;
    }
    bool leaveShown() const { return leaveButton() && leaveButton()->activeInHierarchy(); }
    engine::Button& leaveTap() const { return *leaveButton()->get<engine::Button>(); }
    // The leave requests devserver received.
    std::size_t asked() const {
        return server->recordLinesWith({t.autoExit ? "autoExit" : "LeaveRequestPacket"}).size();
    }

    int gameId = 0;
    std::string account;
    Table t;
    std::unique_ptr<test_support::DevServer> server;
    engine::Subscription packets;
};

// After the result every seat shows its new gold; a table without a ready step leaves no seat darkened and runs
// no ready ring, the others offer the ready button.
TEST_P(BetweenHands, TheResultLeavesTheTableReadyForTheNextHand) {
    sitDown("leaver");
    playAHand();
    advance(16);  // what the result shows has played out
    auto g = game();
    for (const auto& [name, after] :
         std::vector<std::pair<std::string, int>>{{"lan", LAN_AFTER}, {account, ME_AFTER}, {"minh", MINH_AFTER}}) {
        auto seat = g->getPlayer(name);
        ASSERT_TRUE(seat) << name;
        EXPECT_EQ(seat->ag, after) << name;
        const std::string shown = goldShown(*seat);
        EXPECT_TRUE(shown.find(Utils::formatNumber(after)) != std::string::npos ||
                    shown.find(Utils::formatCurrency(after, true)) != std::string::npos)
            << name << "'s gold label reads " << shown;
    }
    GameScene* scene = GameApplication::gameScene();
    ASSERT_TRUE(scene);
    if (g->info().autoReady) {
        for (const auto& seat : g->players) EXPECT_FALSE(darkened(*seat)) << seat->name << " is darkened";
        EXPECT_FALSE(me().viewControl->countingDown()) << "a ready ring at a table without a ready step";
        EXPECT_EQ(scene->gButtonState(), GameScene::GButton::Hidden);
    } else {
        EXPECT_EQ(scene->gButtonState(), GameScene::GButton::Ready);
    }
}

// The leave button comes back after the result; a tap shows at once that it was taken, a second one asks nothing
// more, and the accepted leave goes to the lobby.
TEST_P(BetweenHands, AfterTheResultATapOnLeaveIsTakenAtOnceAndLeaves) {
    sitDown("leaver");
    playAHand();
    ASSERT_LT(untilLeaveShows(), 15) << "no way out 15 s after the result";
    ASSERT_TRUE(engine::testing::click(*leaveButton()));
    EXPECT_FALSE(leaveTap().interactable()) << "the tap shows that it was taken";
    EXPECT_EQ(leaveTap().state(), engine::Button::State::Disabled);
    engine::testing::click(*leaveButton());
    ASSERT_TRUE(server->waitForRecord([&](const auto&) { return asked() >= 1; }));
    EXPECT_TRUE(pumpUntil([] { return engine::Scenes::current() == GameApplication::LOBBYSCENE; }))
        << "the accepted leave goes to the lobby";
    EXPECT_EQ(asked(), 1u) << "one request however often the button is tapped";
}

// A leave the server does not carry out (it keeps the user for the next hand) lapses: after that hand the button
// comes back and takes a tap again.
TEST_P(BetweenHands, ALeaveTheServerDidNotCarryOutLapsesWithTheNextHand) {
    sitDown("stayer");
    playAHand();
    ASSERT_LT(untilLeaveShows(), 15);
    ASSERT_TRUE(engine::testing::click(*leaveButton()));
    ASSERT_TRUE(server->waitForRecord([&](const auto&) { return asked() == 1; }));
    playAHand();
    ASSERT_LT(untilLeaveShows(), 15) << "no way out after the next hand";
    EXPECT_TRUE(leaveTap().interactable());
    ASSERT_TRUE(engine::testing::click(*leaveButton()));
    EXPECT_TRUE(server->waitForRecord([&](const auto&) { return asked() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(ElevenTables, BetweenHands, ::testing::ValuesIn(tableNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
