// The Xoc Dia banker and sale against devserver (xocdia.json: xdsale), a nine-seat snapshot in the sale (xd9), and
// the table against devserver's own demo table, rounds played through the panel on three seeds (demotable.json).
#include <gtest/gtest.h>

#include <algorithm>

#include "games/xocdia/XocDiaTestSupport.h"
#include "support/DevServer.h"
#include "table/seats/ThisPlayer.h"

namespace {

using xocdia_test::XOC_DIA;
using Bets = std::map<std::string, std::string>;

class XocDiaSale : public xocdia_test::XocDiaTest {
  protected:
    static std::string quoted(const std::string& text) {
        std::string out;
        for (char c : text) out += c == '"' ? std::string("\\\"") : std::string(1, c);
        return out;
    }
    bool waitSent(const test_support::DevServer& server, const std::string& channelText) const {
        const std::string text = quoted(channelText);
        return server.waitForRecord(
            [&](const std::vector<std::string>&) { return !server.recordLinesWith({text}).empty(); });
    }
    static std::string caption(const engine::Ref<engine::Button>& b) {
        return b->node().findChild("Text")->get<engine::Text>()->plainText();
    }
    static bool visible(const engine::Ref<engine::Button>& b) { return b && b->node().activeInHierarchy(); }
    // Waits (in real time) until `count` packets wait in the connection: what devserver sends in one step arrives
    // before the test runs the table's clock on, so that the bowl's gate does not hold back one that came late.
    bool queued(std::size_t count) const {
        return session_test::eventually([&] { return connection->queuedPackets() >= count; }, 5000);
    }
};

TEST_F(XocDiaSale, TheBankerSellsAndCancelsThenAPlayerBuys) {
    test_support::DevServer server("xocdia.json");
    signIn(server, "xdsale", XOC_DIA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return Game::current() && Game::current()->players.size() == 2; }));
    XocDiaPanel& p = panel();
    ASSERT_TRUE(visible(p.lamcai));
    EXPECT_EQ(caption(p.lamcai), "Làm cái");

    // Refused: the server's notice shows, nothing changes.
    press(p.lamcai);
    ASSERT_TRUE(waitSent(server, R"({"evt":"dealer"})"));
    ASSERT_TRUE(pumpUntil([&] { return noticeText().find("không đủ tiền") != std::string::npos; }));
    EXPECT_EQ(game()->thisPlayer->D, 0);

    // Accepted: the banker's layout, the shake, then the sale: selling mode.
    press(p.lamcai);
    ASSERT_TRUE(pumpUntil([] { return game()->thisPlayer->D == 1; }));
    ASSERT_TRUE(queued(2)) << "the shake and the sale's start";
    EXPECT_EQ(caption(p.lamcai), "Hủy cái");
    EXPECT_FALSE(visible(p.btn_cuoc[0])) << "the banker places no bets";
    EXPECT_FALSE(visible(p.btn_datx2));
    advance(3.1);
    ASSERT_TRUE(pumpUntil([&] { return p.bancua; }));
    EXPECT_TRUE(p.huybancua);
    EXPECT_EQ(caption(p.btn_datlai), "Bán cửa");
    EXPECT_EQ(caption(p.btn_huycuoc), "Hủy bán cửa");
    EXPECT_EQ(noticeText(), "Bắt đầu bán cửa!");
    EXPECT_EQ(bowl().ct, 20);
    // The sale fixes the doors from the bets: no door takes one now.
    pressDoor(1);
    EXPECT_EQ(noticeText(), "Đang trong thời gian bán cửa!");
    press(p.btn_datlai);
    ASSERT_TRUE(waitSent(server, R"({"evt":"sellbet"})"));
    press(p.btn_huycuoc);
    ASSERT_TRUE(waitSent(server, R"({"evt":"cancelsell"})"));
    EXPECT_TRUE(server.recordLinesWith({quoted(R"({"evt":"unbet")")}).empty()) << "cancel cancels the sale";
    ASSERT_TRUE(pumpUntil([&] { return !p.huybancua; }));
    EXPECT_FALSE(p.bancua);
    EXPECT_FALSE(shown(&p.lamcai->node())) << "no banker change during a hand";
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > 0; }));
    EXPECT_EQ(litDoors(), (std::vector<int>{2, 5}));
    advance(3.1);
    ASSERT_TRUE(shown(&p.lamcai->node())) << "the banker button returns 3 s after the finish";
    EXPECT_EQ(caption(p.lamcai), "Hủy cái");

    // The banker gives up the role between hands; another banker sells in the next hand and the user buys.
    press(p.lamcai);
    ASSERT_TRUE(waitSent(server, R"({"evt":"canceldealer"})"));
    ASSERT_TRUE(pumpUntil([&] { return seat("lan").D == 1; }));
    ASSERT_TRUE(queued(3)) << "the shake, the sale's start and lan's door on sale";
    EXPECT_TRUE(visible(p.btn_cuoc[0])) << "the player's layout again";
    advance(3.6);
    ASSERT_TRUE(pumpUntil([&] { return p.muacua && noticeText().find("lan bán") != std::string::npos; }));
    EXPECT_EQ(game()->thisPlayer->D, 0);
    EXPECT_EQ(caption(p.btn_datx2), "Mua cửa");
    EXPECT_NE(noticeText().find("lan bán 7,000"), std::string::npos) << noticeText();
    press(p.btn_datx2);
    ASSERT_TRUE(waitSent(server, R"({"evt":"buybet"})"));
    ASSERT_TRUE(pumpUntil([&] { return !p.muacua; }));
    EXPECT_NE(noticeText().find("xdsale mua 7,000"), std::string::npos) << noticeText();
    EXPECT_NE(noticeText().find("cửa lẻ!"), std::string::npos);
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > 1; }));
    EXPECT_EQ(litDoors(), std::vector<int>{2}) << "code 2 lights door 2 alone";
    EXPECT_EQ(bowl().redCount, 3);
    EXPECT_EQ(game()->thisPlayer->ag, 510000);
}

TEST_F(XocDiaSale, ANineSeatSnapshotInTheSaleRebuildsTheDoorsWithoutFlight) {
    test_support::DevServer server("xocdia.json");
    signIn(server, "xd9", XOC_DIA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return Game::current() && Game::current()->players.size() == 9; }));
    EXPECT_EQ(game()->state(), Game::State::MUABANCUA);
    EXPECT_EQ(noticeText(), " bán 5,000 Gold cửa chẵn!");
    EXPECT_EQ(bowl().ct, 12);
    EXPECT_FALSE(shown(&panel().lamcai->node()));
    // 41 results: the oldest went; the counters still add up to 40.
    const std::string cells = board().substr(0, board().find(' '));
    EXPECT_EQ(cells.size(), 40u);
    const int even = std::stoi(panel().num_chan->text()), odd = std::stoi(panel().num_le->text());
    EXPECT_EQ(even + odd, 40);
    EXPECT_EQ(even, static_cast<int>(std::count(cells.begin(), cells.end(), 'e')));
    // Bets laid at once: the user's two on door 6 summed, a bet on door 9 and one on door "x" left out.
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(user().betMap, (Bets{{"6", "2500"}}));
    EXPECT_EQ(doorText(6, "userMoney"), "2.5K");
    EXPECT_EQ(bets("an").betMap, (Bets{{"1", "5000"}, {"2", "3000"}}));
    EXPECT_EQ(bets("binh").betMap, (Bets{{"3", "1000"}}));
    EXPECT_EQ(landed(1) + landed(2) + landed(3) + landed(6), 5);
    EXPECT_EQ(doorText(1, "totalMoney"), "5K");
    EXPECT_EQ(seat("chi").D, 1);
    EXPECT_EQ(game()->thisPlayer->ag, 400000) << "a snapshot changes no gold";
    // A late joiner during the hand keeps the banker button hidden; the table's nine seats are taken, so it gets no
    // seat of its own (it would stand over another's).
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"jtable\"") > 0; }));
    EXPECT_EQ(Game::current()->getPlayer("late"), nullptr);
    EXPECT_EQ(game()->players.size(), 9u);
    EXPECT_FALSE(shown(&panel().lamcai->node()));
    pressLeave();
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"ctable\"") > 0; }));
    EXPECT_EQ(panel().num_chan->text(), "0");
    EXPECT_EQ(panel().num_le->text(), "0");
}

class XocDiaBots : public xocdia_test::XocDiaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(XocDiaBots, RoundsThroughThePanelAgainstDevserversTable) {
    test_support::DevServer server("demotable.json");
    signIn(server, GetParam(), XOC_DIA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return Game::current() && Game::current()->players.size() == 5; }));
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(pumpUntil([] { return bowlShaking(); })) << "round " << round;
        advance(3.1);
        ASSERT_EQ(game()->state(), Game::State::PLAYING);
        const Gold::Amount before = game()->thisPlayer->ag;
        pressDoor(round == 1 ? 1 : 4);
        ASSERT_TRUE(pumpUntil([] { return !user().betMap.empty(); })) << "devserver takes the bet";
        const Gold::Amount bet = before - game()->thisPlayer->ag;
        EXPECT_GT(bet, 0);
        const int finishes = routed("\"evt\":\"finish\"");
        ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > finishes; }, 200));
        EXPECT_TRUE(user().betMap.empty());
        EXPECT_FALSE(user().cloneBet.empty()) << "the re-bet offers this round's bet";
        EXPECT_EQ(litDoors().empty(), false);
        EXPECT_EQ(GameApplication::user().ag, game()->thisPlayer->ag);
        advance(3.1);
    }
    const auto refused = server.recordLinesWith({"refused"});
    EXPECT_TRUE(refused.empty()) << refused.front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, XocDiaBots, ::testing::Values("xocbots", "xocbots2", "xocbots3"));

}  // namespace
