// Ta La hands against devserver (tala.json), the user playing through the table as a person would: the deal and
// its stock, the marks and the tap that eats, the tap on the stock that draws, eats paid at one, two and four
// stakes, the lay phase with its longer turn and its buttons, the user's meld and sends, another seat's send in two
// passes onto the user's and a third seat's melds, the stock run out, the finish with its chips and the 3 s in which
// no table message is handled; the two-seat hand whose last discard asks for the automatic lay first; a watched
// table. Every frame the client sent is compared byte for byte with what devserver recorded.
#include <gtest/gtest.h>

#include "games/TalaTestSupport.h"
#include "table/GameScene.h"
#include "table/seats/CharacterScript.h"

namespace {

using tala_test::TA_LA;
using tala_test::TalaTest;

class TalaHandTest : public TalaTest {
  protected:
    // Sends the client made since `from`, in order.
    std::vector<std::string> sendsFrom(const test_support::DevServer& server, std::size_t from) {
        auto all = tableSends(server);
        return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                                 : std::vector<std::string>{};
    }
    bool sent(const test_support::DevServer& server, std::size_t count) { return waitForSends(server, count); }
};

TEST_F(TalaHandTest, AFourSeatHandFromTheDealToTheFinish) {
    test_support::DevServer server("tala.json");
    signIn(server, "tl4", TA_LA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 10 && myTurn(); }));
    ASSERT_TRUE(dynamic_cast<GameTaLa*>(game().get())) << "the Ta La table model";
    EXPECT_EQ(hand(), "28 3 4 5 20 33 48 37 51 26") << "dealt in rank order, the ace and the two low";
    EXPECT_EQ(stock(), "15") << "4 seats: 4 x 4 - 1";
    for (const char* name : {"lan", "minh", "hoa"}) {
        ASSERT_TRUE(other(name)->cardTransform) << name;
        EXPECT_EQ(other(name)->cardsInHand, 10) << name << ": one flying card for each of the user's";
    }
    EXPECT_EQ(buttons(), "xd");
    EXPECT_NEAR(ringSeconds(me()), 25, 1);
    advance(1.2);

    // The user discards the king of clubs: one card selected at a time before the lay phase.
    ASSERT_TRUE(tapCode(3) && tapCode(26));
    EXPECT_EQ(hand(), "28 3 4 5 20 33 48 37 51 26*");
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(sent(server, 1));
    EXPECT_EQ(tableSends(server), std::vector<std::string>{R"({"evt":"dc", "C":[ 26 ]})"});

    // lan draws face down and discards the two of hearts; minh eats it (one stake from lan); minh and hoa play on,
    // and hoa's discard is the user's to eat: the marks show over the stock and over it.
    ASSERT_TRUE(pumpUntil([] { return discards("hoa") == "19" && marks(); }));
    EXPECT_EQ(stock(), "13");
    EXPECT_EQ(discards("tl4"), "26");
    EXPECT_EQ(eaten("minh"), "41");
    EXPECT_EQ(discards("lan"), "");
    EXPECT_EQ(other("lan")->ag, 820000 - 1000);
    advance(0.6);
    EXPECT_EQ(other("minh")->ag, 640000 + 1000) << "the eater's gain lands 0.5 s after the chip left";
    EXPECT_NEAR(ringSeconds(me()), 25, 1);

    // A tap on hoa's discard eats it.
    auto six = meld("hoa").baidadanh_tala.back();
    ASSERT_TRUE(tap(six));
    ASSERT_TRUE(sent(server, 2));
    EXPECT_EQ(sendsFrom(server, 1), std::vector<std::string>{R"({"evt":"ac", "C":[ 19 ]})"});
    ASSERT_TRUE(pumpUntil([] { return me().cards.size() == 10; }));
    EXPECT_EQ(hand(), "28 3 4 5 20 33 48 37 51 19+") << "the eaten card joins the hand, marked";
    EXPECT_FALSE(marks());
    EXPECT_EQ(other("hoa")->ag, 1500000 - 1000);
    EXPECT_EQ(buttons(), "xd");
    EXPECT_NEAR(ringSeconds(me()), 20, 1) << "a card taken before the lay phase: 20 s";

    ASSERT_TRUE(tapCode(37) && click(me().fbtn_2));
    ASSERT_TRUE(sent(server, 3));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "C":[ 37 ]})");
    // minh's second eat costs lan two stakes.
    ASSERT_TRUE(pumpUntil([] { return discards("hoa") == "18" && marks(); }));
    EXPECT_EQ(eaten("minh"), "41 12");
    EXPECT_EQ(other("lan")->ag, 820000 - 1000 - 2000);

    // A tap on the stock draws.
    ASSERT_TRUE(tapStock());
    ASSERT_TRUE(sent(server, 4));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"bc"})");
    ASSERT_TRUE(pumpUntil([] { return me().cards.size() == 10; }));
    EXPECT_EQ(stock(), "10");
    EXPECT_FALSE(marks()) << "the chance to eat has passed";
    ASSERT_TRUE(tapCode(52) && click(me().fbtn_2));
    ASSERT_TRUE(sent(server, 5));
    ASSERT_TRUE(pumpUntil([] { return discards("hoa") == "18 17" && myTurn(); }));
    EXPECT_EQ(stock(), "7");
    ASSERT_TRUE(tapStock());
    ASSERT_TRUE(pumpUntil([] { return me().cards.size() == 10; }));
    EXPECT_EQ(stock(), "6");
    EXPECT_FALSE(tala().giaidoanhabai()) << "6 cards for 4 seats";
    ASSERT_TRUE(tapCode(51) && click(me().fbtn_2));
    ASSERT_TRUE(sent(server, 7));
    EXPECT_EQ(sendsFrom(server, 5), (std::vector<std::string>{R"({"evt":"bc"})", R"({"evt":"dc", "C":[ 51 ]})"}));

    // hoa lays 5 6 7 of hearts and discards the jack of clubs; with 12 discards on the table the eat costs four
    // stakes, and the stock of 3 for 4 seats begins the lay phase: 50 s, and the lay button.
    ASSERT_TRUE(pumpUntil([] { return discards("hoa") == "18 17 24" && marks(); }));
    EXPECT_EQ(stock(), "3");
    EXPECT_EQ(melds(*other("hoa")), "[44 45 46]");
    advance(0.5);  // the discard lands
    ASSERT_TRUE(tap(meld("hoa").baidadanh_tala.back()));
    ASSERT_TRUE(sent(server, 8));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"ac", "C":[ 24 ]})");
    ASSERT_TRUE(pumpUntil([] { return me().cards.size() == 10; }));
    EXPECT_EQ(other("hoa")->ag, 1500000 - 1000 - 4000);
    EXPECT_TRUE(tala().giaidoanhabai());
    EXPECT_EQ(buttons(), "xdl") << "no meld laid yet: no send";
    EXPECT_NEAR(ringSeconds(me()), 50, 2);

    // In the lay phase several cards are chosen; the meld goes sorted.
    ASSERT_TRUE(tapCode(5) && tapCode(3) && tapCode(4));
    ASSERT_TRUE(click(me().fbtn_1));
    ASSERT_TRUE(sent(server, 9));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"hc", "Arr":[ [ 3, 4, 5 ] ]})");
    ASSERT_TRUE(pumpUntil([] { return meldMe().listphomha.size() == 1; }));
    EXPECT_EQ(melds(me()), "[3 4 5]");
    EXPECT_EQ(buttons(), "xdls");
    advance(0.5);
    const engine::Vec2 row = meldMe().getVitriHaPhom(1);
    EXPECT_EQ(row.x, -25);
    EXPECT_EQ(row.y, -110);
    EXPECT_NEAR(meldMe().listphomha[0][2]->rectTransform()->transform().localPosition().x, -25 + 60, 0.01);

    // A send onto the user's own meld, then the automatic send with nothing chosen.
    ASSERT_TRUE(tapCode(6) && click(me().fbtn_4));
    ASSERT_TRUE(sent(server, 10));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"gc1", "Arr":[ 6 ]})");
    ASSERT_TRUE(pumpUntil([] { return melds(me()) == "[3 4 5 6]"; }));
    ASSERT_TRUE(click(me().fbtn_4));
    ASSERT_TRUE(sent(server, 11));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"autoa"})");

    // With a meld laid the discard goes alone.
    ASSERT_TRUE(tapCode(48) && click(me().fbtn_2));
    ASSERT_TRUE(sent(server, 12));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "C":[ 48 ]})");

    // lan sends 8 and 7 of spades onto the user's meld (the 8 fits only after the 7, in the second pass) and the
    // 8 of hearts onto hoa's; the last draws empty the stock.
    ASSERT_TRUE(pumpUntil([] { return discards("hoa") == "18 17 49"; }));
    EXPECT_EQ(melds(me()), "[3 4 5 6 7 8]") << "each card at the right end";
    EXPECT_EQ(melds(*other("hoa")), "[44 45 46 47]");
    EXPECT_EQ(melds(*other("lan")), "[30 31 32]");
    EXPECT_EQ(stock(), "") << "the pile goes with its last card";
    EXPECT_EQ(tala().sobai, 0);
    EXPECT_NEAR(ringSeconds(*other("hoa")), 0, 0.1) << "hoa's turn ended";

    // The finish: the results, the losers' chips to the winner, every pile grey, and 3 s without table messages.
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::WAITING; }));
    EXPECT_EQ(GameApplication::user().ag, 513000);
    EXPECT_EQ(buttons(), "") << "every turn button goes, the arrange button too";
    for (const auto& seat : game()->players)
        for (const auto& card : MeldSeats::of(seat.get())->baidadanh_tala)
            EXPECT_EQ(card->image->colour(), GameTaLa::GREY) << seat->name;
    advance(1.0);
    EXPECT_EQ(badge(*other("hoa")), "móm");
    EXPECT_EQ(badge(me()), "nhất");
    EXPECT_EQ(scene().gButtonState(), GameScene::GButton::Hidden);
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() > 0; }, 1000));
    advance(1.5);
    EXPECT_EQ(bubbleText(*other("lan")), "") << "the chat line waits behind the finish";
    advance(0.7);
    EXPECT_EQ(scene().gButtonState(), GameScene::GButton::Ready);
    frames(3);
    EXPECT_NE(bubbleText(*other("lan")).find("ván nữa"), std::string::npos);
}

TEST_F(TalaHandTest, TheLastDiscardWithoutAMeldAsksForTheAutomaticLayFirst) {
    test_support::DevServer server("tala.json");
    signIn(server, "tl2", TA_LA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 10 && myTurn(); }));
    EXPECT_EQ(stock(), "7") << "2 seats: 4 x 2 - 1";
    EXPECT_EQ(game()->getViewIndexOfPlayer(*other("lan")), 2) << "the only other seat sits at the top";
    advance(1.2);
    // Three discards, each after a draw but the first.
    ASSERT_TRUE(tapCode(11) && click(me().fbtn_2));
    for (int drawn : {12, 25}) {
        ASSERT_TRUE(pumpUntil([] { return marks(); })) << "lan's discard before the user's turn";
        ASSERT_TRUE(tapStock());
        ASSERT_TRUE(pumpUntil([&] { return me().findCardByCode(drawn) != nullptr; }));
        ASSERT_TRUE(tapCode(drawn) && click(me().fbtn_2));
    }
    ASSERT_TRUE(pumpUntil([] { return meldMe().baidadanh_tala.size() == 3; }));
    ASSERT_TRUE(pumpUntil([] { return marks(); }));
    ASSERT_TRUE(tapStock());
    ASSERT_TRUE(pumpUntil([] { return me().findCardByCode(38) != nullptr; }));
    EXPECT_EQ(stock(), "1");
    EXPECT_TRUE(tala().giaidoanhabai());
    EXPECT_EQ(buttons(), "xdl");
    const std::size_t before = tableSends(server).size();
    ASSERT_TRUE(tapCode(38) && click(me().fbtn_2));
    ASSERT_TRUE(sent(server, before + 2));
    EXPECT_EQ(sendsFrom(server, before),
              (std::vector<std::string>{R"({"evt":"autod"})", R"({"evt":"dc", "C":[ 38 ]})"}));
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::WAITING; }));
    EXPECT_EQ(melds(me()), "[1 14 27] [2 3 4]");
    // Losers and no winner: no chip is left on the table.
    advance(1.0);
    int chips = 0;
    for (const auto& child : scene().playerLayer->children())
        if (!child->destroyRequested() && child->name().find("Chip") != std::string::npos) ++chips;
    EXPECT_EQ(chips, 0);
}

TEST_F(TalaHandTest, AWatchedHandShowsEverySeatAndTheStockItCounts) {
    test_support::DevServer server("tala.json");
    signIn(server, "tlview", TA_LA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->players.size() == 4 && !stock().empty(); }));
    EXPECT_EQ(game()->state(), Game::State::VIEWING);
    // 13 x 3 playing seats, less lan's 9 + 3, minh's 6 + 2 + 6, hoa's 9 + 1.
    EXPECT_EQ(stock(), "3");
    EXPECT_EQ(eaten("lan"), "21") << "a face-up card of a hand is one the seat ate";
    EXPECT_EQ(discards("lan"), "12 39 44");
    EXPECT_EQ(melds(*other("minh")), "[5 6 7] [20 33 46]");
    advance(0.5);
    auto& minh = meld("minh");
    // The top seat's melds start below its plate, its gold in view: at this height the first at 129, not 150.
    EXPECT_NEAR(minh.listphomha[1][0]->rectTransform()->transform().localPosition().y, 129 - 60, 0.01)
        << "the second meld in the second row";
    EXPECT_EQ(buttons(), "") << "a watcher has no turn buttons";
}

}  // namespace
