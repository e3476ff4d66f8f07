// The Xoc Dia reveal and board without a server, the table messages injected as the server writes them: every
// result code's coins, lights and chips, the history's limit of 40, and a table scene that goes in the middle of
// the shake while the connection's gate is closed; and a rejoin on the open table, which keeps none of the bets
// before it.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "games/xocdia/XocDiaTestSupport.h"
#include "json/JSONNode.h"
#include "table/seats/ThisPlayer.h"

namespace {

class XocDiaReveal : public xocdia_test::XocDiaTest {
  protected:
    // The user and lan at a table in the betting phase, the user with 1,000 on every door.
    void seatedWithBets() {
        engine::Random::seed(5);
        offlineTable(xocdia_test::XOC_DIA, "me");
        openTable();
        JSONNode mine = JSONNode::array();
        for (int d = 1; d <= 6; ++d)
            mine.append(JSONNode::object().add("N", JSONNode::quoted(std::to_string(d))).add("M", 1000));
        JSONNode seats = JSONNode::array();
        seats.append(JSONNode::object().add("N", "me").add("AG", 500000).add("isStart", true).add("Arr", mine));
        seats.append(JSONNode::object().add("N", "lan").add("AG", 400000).add("isStart", true));
        JSONNode data =
            JSONNode::object().add("N", "B").add("M", 100).add("Id", 3).add("S", 1).add("T", 20).add("ArrP", seats);
        inject(JSONNode::object().add("evt", "stable").add("data", data.toChannelText()).toChannelText());
        frames(2);
    }
    static std::string finishText(const std::string& result) {
        JSONNode list = JSONNode::array();
        list.append(JSONNode::object().add("N", "me").add("M", 1000).add("AG", 501000));
        return JSONNode::object()
            .add("evt", "finish")
            .add("result", result)
            .add("data", list.toChannelText())
            .toChannelText();
    }
};

TEST_F(XocDiaReveal, EachResultCodeShowsItsCoinsLightsItsDoorsAndPaysTheirChips) {
    struct Case {
        const char* result;
        int red;
        std::vector<int> doors;
        const char* side;
    };
    const Case cases[] = {
        {"1", 2, {1}, "e"},    {"2", 3, {2}, "o"},    {"3", 0, {1, 3}, "e"}, {"4", 1, {2, 4}, "o"},
        {"5", 3, {2, 5}, "o"}, {"6", 4, {1, 6}, "e"}, {"7", 0, {}, "o"},     {"x", 0, {}, "o"},
    };
    for (const auto& c : cases) {
        seatedWithBets();
        ASSERT_EQ(user().listDatCuoc.size(), 6u) << "one chip a door";
        EXPECT_EQ(game()->state(), Game::State::PLAYING);
        inject(finishText(c.result));
        EXPECT_EQ(bowl().redCount, c.red) << c.result;
        int red = 0;
        for (const auto& coin : bowl().xus) red += coin->sprite() == bowl().redCoin ? 1 : 0;
        EXPECT_EQ(red, c.red) << c.result;
        EXPECT_EQ(litDoors(), c.doors) << c.result;
        EXPECT_EQ(board().substr(0, 1), c.side) << c.result;
        // Winning doors' chips fly home, the others go at once.
        EXPECT_EQ(flying(), static_cast<int>(c.doors.size())) << c.result;
        for (int d = 1; d <= 6; ++d) EXPECT_EQ(landed(d), 0) << c.result << " door " << d;
        EXPECT_TRUE(user().listDatCuoc.empty());
        // The lid opens over 1 s.
        advance(1.05);
        EXPECT_NEAR(bowl().imgBat->transform().anchoredPosition().y, XocDiaAnim::LID_OPEN_Y, 0.5);
        EXPECT_EQ(flying(), 0);
        advance(1.9);
        EXPECT_EQ(litDoors(), c.doors) << "still lit before 3 whole seconds";
        advance(0.1);
        EXPECT_EQ(litDoors(), std::vector<int>{}) << c.result;
        // Four distinct coin cells on the plate.
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j)
                EXPECT_NE(bowl().pos_xus[i].y * 1000 + bowl().pos_xus[i].x,
                          bowl().pos_xus[j].y * 1000 + bowl().pos_xus[j].x);
        TearDown();
        SetUp();
    }
}

// The rejoin is the whole table: the chips, the seats' amounts and the doors' totals of the hand before it go, and
// the next bet counts from nothing.
TEST_F(XocDiaReveal, ARejoinOnTheOpenTableKeepsNoneOfTheBetsBeforeIt) {
    seatedWithBets();
    inject(R"({"evt":"bet","N":"lan","Num":1,"M":1000})");
    advance(0.5);
    ASSERT_EQ(doorText(1, "totalMoney"), "2K");
    JSONNode seats = JSONNode::array();
    seats.append(JSONNode::object().add("N", "me").add("AG", 494000));
    seats.append(JSONNode::object().add("N", "lan").add("AG", 399000));
    JSONNode data = JSONNode::object().add("N", "B").add("M", 100).add("Id", 3).add("T", 20).add("ArrP", seats);
    inject(JSONNode::object().add("evt", "rjtable").add("data", data.toChannelText()).toChannelText());
    frames(2);
    for (int d = 1; d <= 6; ++d) {
        EXPECT_EQ(landed(d), 0) << "door " << d;
        EXPECT_EQ(doorText(d, "totalMoney"), "") << "door " << d;
        EXPECT_EQ(doorText(d, "userMoney"), "") << "door " << d;
    }
    EXPECT_TRUE(user().listDatCuoc.empty());
    EXPECT_TRUE(user().betMap.empty());
    EXPECT_TRUE(bets("lan").betMap.empty());
    EXPECT_TRUE(scene().betTotal.empty());
    inject(R"({"evt":"bet","N":"lan","Num":1,"M":3000})");
    advance(0.5);
    EXPECT_EQ(doorText(1, "totalMoney"), "3K");
    EXPECT_EQ(landed(1), 1);
}

TEST_F(XocDiaReveal, TheBoardKeepsTheLast40Results) {
    offlineTable(xocdia_test::XOC_DIA, "me");
    openTable();
    XocDiaPanel& p = panel();
    for (int i = 0; i < 39; ++i) p.setImgResult("2");
    p.setImgResult("1");
    EXPECT_EQ(board(), std::string(39, 'o') + "e 1/39");
    p.setImgResult("6");  // the 41st: the oldest odd one goes
    EXPECT_EQ(board(), std::string(38, 'o') + "ee 2/38");
    for (int i = 0; i < 40; ++i) p.setImgResult(i % 2 ? "3" : "4");
    EXPECT_EQ(p.listSpriteResult.size(), 40u);
    EXPECT_EQ(board().substr(0, 4), "oeoe");
    EXPECT_EQ(p.count_chan + p.count_le, 40);
    EXPECT_EQ(p.count_chan, 20);
}

TEST_F(XocDiaReveal, TheGateOpensAgainWhenTheSceneGoesMidShake) {
    offlineTable(xocdia_test::XOC_DIA, "me");
    openTable();
    inject(R"({"evt":"startgame"})");
    EXPECT_TRUE(bowlShaking());
    EXPECT_TRUE(connection->getpauseReceiving()) << "the shake holds the packets";
    // The table scene goes (the lobby opens) before the shake ends.
    engine::Scenes::load(GameApplication::LOBBYSCENE);
    frames(3);
    EXPECT_EQ(GameApplication::gameScene(), nullptr);
    advance(3.6);
    EXPECT_FALSE(connection->getpauseReceiving()) << "later table and lobby messages still come through";
}

}  // namespace
