// Tien Len hands against devserver, the user playing through the buttons as a person would: the deal, the play
// suggested and lifted, the user's plays and pass, a trick's end, a chop paid by the user, the automatic pass of a
// hand too short to answer, the finish with the losers' chips, and the 3 s after it in which no table message is
// handled. The frames devserver records are compared byte for byte.
#include <gtest/gtest.h>

#include "games/shedding/GameTienLen.h"
#include "games/shedding/SheddingTestSupport.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/control/family/TienLenFunctions.h"

namespace {

using shedding_test::SheddingTest;
using table_test::TIEN_LEN;

class TienLenHandTest : public SheddingTest {};

// The log's table messages ("GameTransportPacket: ...") in the order they were handled, by their evt.
std::vector<std::string> handledEvts(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        auto at = line.find("GameTransportPacket: {\"evt\":\"");
        if (at == std::string::npos) continue;
        at += std::string("GameTransportPacket: {\"evt\":\"").size();
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

TEST_F(TienLenHandTest, AFourSeatHandFromTheDealToTheFinishAndTheMessagesThatWaitedForIt) {
    test_support::DevServer server("tienlen.json");
    signIn(server, "tl4", TIEN_LEN);
    GameScene& scene = openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 6; }));
    auto g = game();
    ASSERT_TRUE(std::dynamic_pointer_cast<GameTienLen>(g)) << "the Tien Len table model";
    // The deal: every other stack holds six from the start, the user's last card lands 1.0 s in.
    for (const char* name : {"lan", "minh", "hoa"}) {
        ASSERT_TRUE(other(name)->cardTransform) << name;
        EXPECT_EQ(other(name)->cardsInHand, 6) << name;
    }
    EXPECT_EQ(g->getViewIndexOfPlayer(*other("minh")), 1);
    EXPECT_EQ(g->getViewIndexOfPlayer(*other("hoa")), 2);
    EXPECT_EQ(g->getViewIndexOfPlayer(*other("lan")), 3);
    advance(1.1);
    const float handY = GameScene::thisPlayerCardInHandPosY();
    for (const auto& card : me().cards)
        EXPECT_NEAR(card->rectTransform()->transform().localPosition().y, handY, 0.01f) << "dealt into the hand";
    EXPECT_FALSE(scene.buttonLeaveTable->activeSelf()) << "no leaving during a hand";

    // The user leads: no pass, nothing suggested. Two threes are chosen by hand and played.
    ASSERT_TRUE(myTurn());
    EXPECT_FALSE(shown(me().fbtn_1)) << "a lead cannot be passed";
    EXPECT_TRUE(shown(me().fbtn_3));
    EXPECT_FALSE(shown(me().fbtn_2)) << "nothing is selected yet";
    // Playing with nothing lifted sends nothing, and the turn stays the user's.
    ASSERT_TRUE(click(me().fbtn_3));
    EXPECT_TRUE(myTurn());
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(tapCard(14));
    EXPECT_EQ(hand(), "1* 14* 28 20 33 52");
    EXPECT_TRUE(shown(me().fbtn_2)) << "deselect shows once a card is selected";
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server), std::vector<std::string>{R"({"evt":"dc", "Arr":[ 1, 14 ]})"})
        << "the empty play never went";
    EXPECT_EQ(me().cards.size(), 6u) << "the cards stay until the server's play comes back";

    // minh and lan answer with pairs; the pair of nines that beats the eights is lifted, the play button blinks.
    ASSERT_TRUE(pumpUntil([] { return played() == "6 19" && myTurn(); }));
    EXPECT_EQ(hand(), "28 20* 33* 52");
    EXPECT_TRUE(blinking(me().fbtn_3));
    EXPECT_TRUE(shown(me().fbtn_1));
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 2));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "Arr":[ 20, 33 ]})");
    EXPECT_FALSE(blinking(me().fbtn_3)) << "playing stops the blinking";

    // hoa's kings: no pair beats them, nothing is lifted, the pass button blinks; the user passes.
    ASSERT_TRUE(pumpUntil([] { return played() == "11 24" && myTurn(); }));
    EXPECT_EQ(hand(), "28 52");
    EXPECT_TRUE(blinking(me().fbtn_1));
    EXPECT_FALSE(blinking(me().fbtn_3));
    ASSERT_TRUE(click(me().fbtn_1));
    ASSERT_TRUE(waitForSends(server, 3));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"cc"})");

    // Everyone else had passed: the trick ends, its cards go; hoa leads a ten, and the user's two is lifted.
    ASSERT_TRUE(pumpUntil([] { return played() == "8" && myTurn(); }));
    EXPECT_EQ(hand(), "28 52*");
    EXPECT_TRUE(blinking(me().fbtn_3)) << "a single two is suggested and pointed at";
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 4));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "Arr":[ 52 ]})");

    // minh chops the two with four sixes and takes two stakes from the user at once; one card against four:
    // the play button goes and the pass leaves by itself 3 s later, once.
    ASSERT_TRUE(pumpUntil([] { return played() == "4 17 30 43"; }));
    EXPECT_EQ(me().ag, 500000 - 2000);
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
    EXPECT_FALSE(shown(me().fbtn_3));
    advance(2.8);
    EXPECT_EQ(tableSends(server).size(), 4u) << "not before 3 s";
    EXPECT_EQ(other("minh")->ag, 640000 + 2000) << "the chip reached minh, then his gold";
    advance(0.3);
    ASSERT_TRUE(waitForSends(server, 5));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"cc"})");

    // The finish: results on the seats, the user's gold into the account, three chips fly to minh.
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::WAITING; }));
    EXPECT_TRUE(connection->getpauseReceiving()) << "the results have their 3 s";
    EXPECT_EQ(GameApplication::user().ag, 495000);
    EXPECT_EQ(badge(me()), "Thua");
    EXPECT_EQ(badge(*other("minh")), "Chiến Thắng");
    EXPECT_EQ(badge(*other("hoa")), "Thua");
    std::size_t chips = 0;
    for (const auto& child : scene.playerLayer->children())
        if (child->name() == "ChipImage" && !child->destroyRequested()) ++chips;
    EXPECT_EQ(chips, 3u);
    // Nothing that came after the finish is handled in its 3 s, then all of it, in order.
    const std::size_t before = log.all().size();
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 3; }, 2000));
    advance(2.8);
    auto since = [&] {
        const auto lines = log.all();
        return handledEvts(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()));
    };
    EXPECT_TRUE(since().empty());
    EXPECT_FALSE(bubbleShown(*other("lan")));
    advance(0.3);
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::PLAYING; }));
    EXPECT_EQ(since(), (std::vector<std::string>{"chattable", "rtable", "lc"}));
    EXPECT_EQ(bubbleText(*other("lan")), "Ván nữa nhé!");
    EXPECT_EQ(tableSends(server).size(), 5u) << "the automatic pass went once";
}

TEST_F(TienLenHandTest, ATwoSeatHandFacesTheOpponentAndEndsATrickAtTheFirstPass) {
    test_support::DevServer server("tienlen.json");
    signIn(server, "tl2", TIEN_LEN);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && played() == "2" && myTurn(); }));
    auto g = game();
    const auto top = g->getViewPositionOfPlayer(*other("lan"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->x, 0);
    EXPECT_GT(top->y, 0) << "the opponent sits at the top";
    // Two cards in hand against a four: the two is the answer, lifted.
    EXPECT_EQ(hand(), "1 52*");
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "Arr":[ 52 ]})");
    // lan passes: the trick is over at two seats and the user leads.
    ASSERT_TRUE(pumpUntil([] { return game()->lastCards.empty() && myTurn(); }));
    EXPECT_FALSE(shown(me().fbtn_1));
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::WAITING; }));
    EXPECT_EQ(GameApplication::user().ag, 504000);
    // The winner's badge at once, the gain's label 0.8 s later.
    EXPECT_EQ(badge(me()), "Chiến Thắng");
    EXPECT_FALSE(me().text_winning->node().activeSelf());
    advance(0.9);
    EXPECT_TRUE(me().text_winning->node().activeSelf());
    EXPECT_EQ(me().ag, 504000);
    advance(5);
    EXPECT_EQ(badge(me()), "") << "the badge goes 5 s later";
}

}  // namespace
