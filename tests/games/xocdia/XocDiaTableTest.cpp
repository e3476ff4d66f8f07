// The Xoc Dia table, headless on the manual clock: a hand against devserver (xocdia.json) played through the panel,
// the banker and the sale, a nine-seat snapshot in the sale; and, without a server, the reveal of every result
// code, the history board's limit and a scene that goes in the middle of a shake.
#include <gtest/gtest.h>

#include "app/session/SessionFlow.h"
#include "games/xocdia/XocDiaTestSupport.h"
#include "json/JSONNode.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "support/DevServer.h"
#include "table/seats/ThisPlayer.h"

namespace {

using xocdia_test::XOC_DIA;
using Bets = std::map<std::string, std::string>;

class XocDiaTable : public xocdia_test::XocDiaTest {
  protected:
    bool waitSent(const test_support::DevServer& server, const std::string& text, std::size_t count = 1) const {
        return server.waitForRecord(
            [&](const std::vector<std::string>&) { return server.recordLinesWith({text}).size() >= count; });
    }
    static std::string quoted(std::string text) {
        std::string out;
        for (char c : text) out += c == '"' ? std::string("\\\"") : std::string(1, c);
        return out;
    }
};

TEST_F(XocDiaTable, AHandPlayedThroughThePanel) {
    test_support::DevServer server("xocdia.json");
    signIn(server, "xdround", XOC_DIA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return Game::current() && Game::current()->players.size() == 4; }));
    EXPECT_EQ(board(), "eoe 2/1") << "the snapshot's history";
    EXPECT_TRUE(shown(&panel().lamcai->node())) << "four seats: anyone may ask to be the banker";

    // Before the hand a door takes no bet.
    pressDoor(2);
    EXPECT_EQ(noticeText(), "Ván chơi chưa bắt đầu!");

    // The shake: packets wait 3 s, then come in order.
    ASSERT_TRUE(pumpUntil([] { return bowlShaking(); }));
    EXPECT_FALSE(shown(&panel().lamcai->node())) << "no banker request during a hand";
    advance(2.9);
    EXPECT_TRUE(bowlShaking());
    EXPECT_TRUE(bets("lan").betMap.empty()) << "held behind the shake";
    EXPECT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 3; }, 5000));
    advance(0.2);
    EXPECT_FALSE(bowlShaking());
    EXPECT_EQ(game()->state(), Game::State::PLAYING);
    EXPECT_EQ(noticeText(), "Bắt đầu đặt cược!");
    EXPECT_EQ(bowl().timed->text(), "22");
    ASSERT_TRUE(pumpUntil([] { return !bets("ha").betMap.empty(); }));
    EXPECT_EQ(bets("lan").betMap, (Bets{{"1", "100"}, {"4", "500"}}));
    EXPECT_EQ(seat("lan").ag, 820000 - 600);
    EXPECT_EQ(bets("bao").betMap, (Bets{{"3", "200"}}));
    EXPECT_EQ(bets("ha").betMap, (Bets{{"3", "200"}})) << "a list without its final ';' gives only its first item";
    EXPECT_EQ(scene().betTotal, (Bets{{"1", "100"}, {"3", "400"}, {"4", "500"}}));
    EXPECT_EQ(doorText(3, "totalMoney"), "400");
    EXPECT_EQ(doorText(2, "totalMoney"), "");
    EXPECT_EQ(flying(), 4) << "one chip each, still in the air";
    advance(0.5);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ((std::vector<int>{landed(1), landed(3), landed(4)}), (std::vector<int>{1, 2, 1}));

    // The user's bet with the smallest chip: 1 % of 500,000 is 5,000, the next ladder value 10,000.
    EXPECT_EQ(panel().value, (std::array<Gold::Amount, 5>{10000, 20000, 30000, 100000, 500000}));
    pressDoor(2);
    ASSERT_TRUE(waitSent(server, quoted(R"({"evt":"bet", "M":10000, "N":2})")));
    ASSERT_TRUE(pumpUntil([] { return !user().betMap.empty(); }));
    EXPECT_EQ(doorText(2, "userMoney"), "10K");
    EXPECT_EQ(doorText(2, "totalMoney"), "10K");
    EXPECT_EQ(game()->thisPlayer->ag, 490000);
    EXPECT_EQ(panel().value[0], 5000) << "the chips follow what is left";
    EXPECT_EQ(panel().value[4], 490000);

    // Double: the current bets once more, as two semicolon lists.
    press(panel().btn_datx2);
    ASSERT_TRUE(waitSent(server, quoted(R"({"evt":"bet", "M":"10000;", "N":"2;"})")));
    ASSERT_TRUE(pumpUntil([] { return user().betMap.at("2") == "20000"; }));
    EXPECT_EQ(doorText(2, "userMoney"), "20K");

    // Withdraw: the chips fly back, the gold returns, the amounts go and the re-bet remembers them.
    press(panel().btn_huycuoc);
    ASSERT_TRUE(waitSent(server, quoted(R"({"evt":"unbet", "N":0})")));
    ASSERT_TRUE(pumpUntil([] { return user().betMap.empty(); }));
    EXPECT_EQ(game()->thisPlayer->ag, 500000);
    EXPECT_EQ(user().cloneBet, (Bets{{"2", "20000"}}));
    EXPECT_EQ(doorText(2, "userMoney"), "");
    EXPECT_EQ(doorText(2, "totalMoney"), "") << "the door's total is 0 again";
    EXPECT_EQ(landed(2), 0);
    EXPECT_EQ(flying(), 2);
    advance(0.5);
    EXPECT_EQ(flying(), 0);

    // Re-bet sends the remembered bets and forgets them.
    press(panel().btn_datlai);
    ASSERT_TRUE(waitSent(server, quoted(R"({"evt":"bet", "M":20000, "N":2})")));
    EXPECT_TRUE(user().cloneBet.empty());
    // The echo, another seat's withdrawal and a credit to the user.
    ASSERT_TRUE(pumpUntil([] { return game()->thisPlayer->ag > 900000; }));
    EXPECT_TRUE(bets("lan").betMap.empty());
    EXPECT_EQ(seat("lan").ag, 820000);
    EXPECT_EQ(doorText(1, "totalMoney"), "");
    EXPECT_EQ(doorText(4, "totalMoney"), "");
    EXPECT_EQ(panel().value, (std::array<Gold::Amount, 5>{10000, 20000, 50000, 100000, 980000})) << "credit";
    EXPECT_EQ(flying(), 3) << "lan's two chips on their way back, the user's re-bet on its way out";
    advance(0.5);
    EXPECT_EQ(flying(), 0);

    // The second chip on door 4.
    press(panel().btn_cuoc[1]);
    EXPECT_EQ(panel().currentBet, 20000);
    pressDoor(4);
    ASSERT_TRUE(waitSent(server, quoted(R"({"evt":"bet", "M":20000, "N":4})")));
    ASSERT_TRUE(pumpUntil([] { return user().betMap.size() == 2; }));

    // One press, one request: the leave button asks to leave at the hand's end.
    pressLeave();
    ASSERT_TRUE(waitSent(server, quoted(R"({"evt":"autoExit"})")));
    EXPECT_TRUE(server.recordLinesWith({"ltable"}).empty());

    // Result 4 (one red coin) wins doors 2 and 4: the user's chips come back, bao's and ha's on door 3 go.
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > 0; }));
    EXPECT_EQ(litDoors(), (std::vector<int>{2, 4}));
    EXPECT_EQ(bowl().redCount, 1);
    EXPECT_EQ(board(), "eoeo 2/2");
    EXPECT_EQ(game()->thisPlayer->ag, 1000000);
    EXPECT_EQ(GameApplication::user().ag, 1000000);
    EXPECT_EQ(user().cloneBet, (Bets{{"2", "20000"}, {"4", "20000"}}));
    EXPECT_TRUE(scene().betTotal.empty());
    EXPECT_EQ(landed(3), 0) << "lost chips go at once";
    EXPECT_EQ(flying(), 2) << "the user's two chips fly home";
    EXPECT_EQ(doorText(2, "userMoney"), "");
    EXPECT_EQ(doorText(2, "totalMoney"), "");
    EXPECT_EQ(seat("bao").ag, 299800);
    advance(1.1);
    EXPECT_EQ(flying(), 0);
    EXPECT_FALSE(pumpUntil([] { return !bets("bao").betMap.empty(); }, 1)) << "held for 3 s after the finish";
    advance(1.5);
    EXPECT_EQ(litDoors(), (std::vector<int>{2, 4}));
    advance(0.5);
    EXPECT_EQ(litDoors(), std::vector<int>{}) << "off once 3 whole seconds have passed";
    ASSERT_TRUE(pumpUntil([] { return !bets("bao").betMap.empty(); }));
    EXPECT_EQ(game()->state(), Game::State::WAITING);
}

}  // namespace
