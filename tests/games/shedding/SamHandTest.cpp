// Sam hands against devserver at two and four seats: every seat's declaration ring after the deal, the
// declaration panel 2 s after it, the user's answer (sent once, the panel closing at once), the others' answers in
// bubbles, the standing declaration with the declarer's turn, the one-card notice, and the finish with the Sam
// result texts ("ăn sâm" for the declarer who went out, "Cóng" and "Thua" for the others).
#include <gtest/gtest.h>

#include "games/shedding/GameSam.h"
#include "games/shedding/GameSceneSam.h"
#include "games/shedding/SheddingTestSupport.h"
#include "table/model/GameIds.h"

namespace {

using shedding_test::SheddingTest;

class SamHandTest : public SheddingTest, public ::testing::WithParamInterface<int> {};

TEST_P(SamHandTest, TheDeclarationPhaseThenTheDeclarerPlaysOutAndTheResultsReadAsSam) {
    const int seats = GetParam();
    const std::string name = "sam" + std::to_string(seats);
    test_support::DevServer server("tienlen.json");
    signIn(server, name, GAME_ID_SAM);
    GameScene& opened = openTable();
    auto* scene = dynamic_cast<GameSceneSam*>(&opened);
    ASSERT_TRUE(scene) << "the Sam table scene";
    ASSERT_TRUE(pumpUntil([&] {
        return game() && game()->players.size() == static_cast<std::size_t>(seats) && game()->thisPlayer &&
               me().cards.size() == 3;
    }));
    auto g = std::dynamic_pointer_cast<GameSam>(game());
    ASSERT_TRUE(g);
    // Four players sit on the five places; two face each other.
    const auto lan = g->getViewPositionOfPlayer(*other("lan"));
    ASSERT_TRUE(lan);
    EXPECT_EQ(*lan, seats == 4 ? g->POS5()[1] : g->POS2()[1]);
    // Everyone declares: every ring runs, nobody has the playing turn, the panel waits 2 s.
    for (const auto& seat : g->players) EXPECT_TRUE(seat->viewControl->countingDown()) << seat->name;
    EXPECT_FALSE(shown(me().fbtn_3));
    ASSERT_TRUE(scene->rtf_BaoSam);
    EXPECT_FALSE(scene->rtf_BaoSam->activeSelf());
    advance(2.05);
    ASSERT_TRUE(scene->rtf_BaoSam->activeSelf());
    ASSERT_TRUE(click(scene->btn_BaoSam));
    EXPECT_FALSE(scene->rtf_BaoSam->activeSelf()) << "closed at once, before the server's answer";
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server).back(), "{\"evt\":\"asam\", \"N\":\"" + name + "\", \"sam\":2}");

    // The answers come back in bubbles; the declaration stands and the declarer leads.
    ASSERT_TRUE(pumpUntil([&] { return g->sam && myTurn(); }));
    EXPECT_EQ(bubbleText(me()), "Xin Sâm!");
    EXPECT_EQ(bubbleText(*other("lan")), "Không Sâm!");
    EXPECT_EQ(badge(me()), "Báo sâm");
    EXPECT_FALSE(other("lan")->viewControl->countingDown()) << "an answer stops the seat's ring";
    EXPECT_TRUE(shown(me().fbtn_3));
    EXPECT_FALSE(shown(me().fbtn_1)) << "a lead cannot be passed";
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(tapCard(14));
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 2));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "Arr":[ 1, 14 ]})");

    // Nobody answers the pair; one card left is announced; the two goes out and ends the hand.
    ASSERT_TRUE(pumpUntil([&] { return badge(me()) == "Báo 1" && myTurn(); }));
    EXPECT_TRUE(g->lastCards.empty());
    EXPECT_EQ(bubbleText(me()), "Xin Sâm!|Báo 1") << "a second line in the user's bubble";
    ASSERT_TRUE(tapCard(52));
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(pumpUntil([&] { return g->state() == Game::State::WAITING; }));
    EXPECT_EQ(badge(me()), "ăn sâm");
    EXPECT_EQ(badge(*other("lan")), "Cóng") << "D above 15";
    if (seats == 4) {
        EXPECT_EQ(badge(*other("minh")), "Thua");
        EXPECT_EQ(badge(*other("hoa")), "Thua");
    }
    EXPECT_EQ(GameApplication::user().ag, 500000 + 20000 * (seats - 1));
    EXPECT_TRUE(connection->getpauseReceiving()) << "3 s for the results, as at Tien Len";
    advance(3.05);
    EXPECT_FALSE(connection->getpauseReceiving());
}

INSTANTIATE_TEST_SUITE_P(Seats, SamHandTest, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// The server's result codes as a Sam seat shows them.
TEST(SamResultCodes, AreRemappedBeforeASeatShowsThem) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 7}, {2, 6},   {3, 5},   {4, 4}, {5, 3},
                                         {6, 2}, {7, 8}, {10, 10}, {-1, -1}, {8, 8}};
    for (auto [server, seat] : cases) EXPECT_EQ(GameSam::remapResult(server), seat) << server;
}

}  // namespace
