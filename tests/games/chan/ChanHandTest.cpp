// A Chan hand against devserver (chan.json, "chan4": four seats, hints on): the deal of fifty cards to five piles
// behind its gate, the user's hand grouped and fanned, the panel of each turn and every send of the user byte for
// byte as devserver records it, the eats of each source row placed where the model says, a chíu offered and
// claimed, a second one refused by itself after 5 s, the user's win with the declaration and the result.
#include <gtest/gtest.h>

#include "engine/testing/TestInput.h"
#include "games/chan/ChanTestSupport.h"
#include "session/User.h"

namespace {

using chan_test::CHAN;

class ChanHand : public chan_test::ChanTest {
  protected:
    // Hands over packets until the message holding `part` has been routed.
    bool pumpPast(const std::string& part, int count = 1) {
        return pumpUntil([&] { return routed(part) >= count; });
    }
    static int dealingCards() {
        return static_cast<int>(panel().dealingPanel ? panel().dealingPanel->children().size() : 0);
    }
    static bool placed(const Player& seat, const std::shared_ptr<CardChanView>& card, bool pair, int index) {
        const engine::Vec2 want = pair ? chan().getCard1Pos(seat, index) : chan().getCard2Pos(seat, index);
        const engine::Vec2 got = at(card);
        return std::abs(want.x - got.x) < 0.01f && std::abs(want.y - got.y) < 0.01f;
    }
};

TEST_F(ChanHand, AHandFromTheDealToTheResult) {
    test_support::DevServer server("chan.json");
    signIn(server, "chan4", CHAN);
    openTable();
    ASSERT_TRUE(pumpPast("\"evt\":\"lc\""));
    EXPECT_EQ(chan().huongdan, 1);
    EXPECT_EQ(chan().state(), Game::State::PLAYING);

    // The deal: fifty cards fly to five piles; the face-up card shows at 1.8 s; nothing else is handled before
    // the deal is laid out, everything after it, in order.
    EXPECT_EQ(dealingCards(), 50);
    session_test::eventually([&] { return connection->queuedPackets() > 0; }, 1000);
    advance(1.75);
    EXPECT_EQ(dealingCards(), 50);
    advance(0.1);
    EXPECT_EQ(dealingCards(), 51) << "the face-up card";
    advance(1.25);
    EXPECT_EQ(dealingCards(), 0) << "the piles are on the card layer";
    EXPECT_EQ(me().chan_cards.size(), 19u);
    advance(0.5);
    EXPECT_EQ(routed("\"evt\":\"dc\""), 0) << "held behind the deal";
    EXPECT_TRUE(seat("bao").viewControl) << "the first to play";
    ASSERT_TRUE(pumpPast("\"C\":86"));
    EXPECT_EQ(routed("\"evt\":\"dc\""), 1);
    // Grouped: identical pairs first, then pairs of one rank, triples, the rest; fanned by the formula.
    EXPECT_EQ(codesOf(me().chan_cards),
              (std::vector<int>{9, 11, 12, 41, 17, 49, 21, 53, 25, 57, 29, 61, 1, 33, 65, 5, 37, 69, 97}));
    for (int i = 0; i < 19; ++i)
        EXPECT_NEAR(me().chan_cards[static_cast<std::size_t>(i)]->rectTransform()->transform().localEulerAngles().z,
                    GameSceneChan::getRPos(i, 19), 0.01)
            << i;
    EXPECT_EQ(buttons(), "");
    EXPECT_EQ(codesOf(chanSeat("lan").chan_cards2), (std::vector<int>{86}));

    // Another seat draws into its row, grey, and eats from it (b); discards into a third seat's row.
    ASSERT_TRUE(pumpPast("\"N\":\"lan\",\"Arr\""));
    EXPECT_EQ(codesOf(chanSeat("lan").chan_cards1), (std::vector<int>{46, 47}));
    EXPECT_EQ(codesOf(chanSeat("lan").chan_cards2), (std::vector<int>{86}));
    advance(0.35);
    EXPECT_TRUE(placed(seat("lan"), chanSeat("lan").chan_cards1[0], true, 0));
    EXPECT_TRUE(placed(seat("lan"), chanSeat("lan").chan_cards1[1], true, 1));

    // ha discards into its own row with T 24: the user may eat or pass; the hint chooses card 5.
    ASSERT_TRUE(pumpPast("\"C\":6"));
    EXPECT_EQ(buttons(), "AP");
    ASSERT_TRUE(CardChanView::selectedCard());
    EXPECT_EQ(CardChanView::selectedCard()->card.code, 5);
    ASSERT_TRUE(engine::testing::click(panel().btnAn->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"ac", "C":5})"));

    // Case a: the previous seat's last discard leaves its row for the user's pairs; the panel asks for a discard.
    ASSERT_TRUE(pumpPast("\"Arr\":[6,5]"));
    EXPECT_EQ(codesOf(me().chan_cards1), (std::vector<int>{6, 5}));
    EXPECT_EQ(codesOf(chanSeat("ha").chan_cards2), (std::vector<int>{90, 18}));
    EXPECT_EQ(buttons(), "D");
    EXPECT_FALSE(CardChanView::selectedCard());
    ASSERT_TRUE(engine::testing::click(panel().btnDanh->node()));
    tap(97);
    ASSERT_TRUE(engine::testing::click(panel().btnDanh->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"dc", "C":97})"));
    EXPECT_EQ(sentCount(server, R"({"evt":"dc")"), 1u) << "a discard without a chosen card sends nothing";
    ASSERT_TRUE(pumpPast("\"C\":97"));
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards2), (std::vector<int>{97}));
    EXPECT_EQ(me().chan_cards.size(), 17u);
    EXPECT_EQ(buttons(), "");
    advance(0.35);
    EXPECT_TRUE(placed(seat("bao"), chanSeat("bao").chan_cards2[0], false, 0));

    // A pass to the user with a hint: draw and eat; the draw, then eat and pass with the hint chosen.
    ASSERT_TRUE(pumpPast("\"NN\":\"chan4\",\"CA\":57"));
    EXPECT_EQ(buttons(), "BA");
    ASSERT_TRUE(engine::testing::click(panel().btnBoc->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"bc"})"));
    ASSERT_TRUE(pumpPast("\"C\":58"));
    EXPECT_EQ(buttons(), "AP");
    EXPECT_EQ(codesOf(me().chan_cards2), (std::vector<int>{58}));
    ASSERT_TRUE(engine::testing::click(panel().btnAn->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"ac", "C":57})"));
    // Case b: the card the user drew, from the user's own row.
    ASSERT_TRUE(pumpPast("\"Arr\":[58,57]"));
    EXPECT_EQ(codesOf(me().chan_cards1), (std::vector<int>{6, 5, 58, 57}));
    EXPECT_TRUE(me().chan_cards2.empty());
    advance(0.35);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(placed(me(), me().chan_cards1[static_cast<std::size_t>(i)], true, i)) << i;
    tap(21);
    ASSERT_TRUE(engine::testing::click(panel().btnDanh->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"dc", "C":21})"));

    // Case c: the second code in the user's row.
    ASSERT_TRUE(pumpPast("\"NN\":\"chan4\",\"CA\":0", 1));
    ASSERT_TRUE(engine::testing::click(panel().btnBoc->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"bc"})", 2));
    ASSERT_TRUE(pumpPast("\"C\":63"));
    ASSERT_TRUE(engine::testing::click(panel().btnAn->node()));
    EXPECT_EQ(sentCount(server, R"({"evt":"ac")"), 2u) << "eat without a chosen card sends nothing";
    tap(61);
    ASSERT_TRUE(engine::testing::click(panel().btnAn->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"ac", "C":61})"));
    ASSERT_TRUE(pumpPast("\"Arr\":[61,63]"));
    EXPECT_EQ(codesOf(me().chan_cards1), (std::vector<int>{6, 5, 58, 57, 63, 61}));
    tap(25);
    ASSERT_TRUE(engine::testing::click(panel().btnDanh->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"dc", "C":25})"));

    // A chíu offer: bao's discard shows at once, the offer 1 s later with the chíu buttons and the 5 s ring.
    ASSERT_TRUE(pumpPast("\"evt\":\"cc\""));
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards2), (std::vector<int>{97, 21, 25, 10}));
    advance(0.9);
    EXPECT_NE(buttons(), "CH");
    advance(0.2);
    EXPECT_EQ(buttons(), "CH");
    ASSERT_TRUE(panel().chiuObject);
    ASSERT_TRUE(engine::testing::click(panel().btnChiu->node()));
    ASSERT_TRUE(engine::testing::click(panel().btnChiu->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"cc", "CI":10, "T":0, "N":"bao", "NN":"chan4"})"));
    EXPECT_EQ(sentCount(server, R"({"evt":"cc")"), 1u) << "one claim per offer";
    // The claim: two pairs, the offered card from bao's row (a) and two hand cards (d).
    ASSERT_TRUE(pumpPast("\"evt\":\"kc\""));
    EXPECT_EQ(codesOf(me().chan_cards1), (std::vector<int>{6, 5, 58, 57, 63, 61, 10, 9, 11, 12}));
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards2), (std::vector<int>{97, 21, 25}));
    EXPECT_EQ(buttons(), "D");
    advance(5);
    EXPECT_EQ(sentCount(server, R"({"evt":"ccc"})"), 0u) << "the claim's answer changed the panel";
    tap(29);
    ASSERT_TRUE(engine::testing::click(panel().btnDanh->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"dc", "C":29})"));

    // A second offer left alone: exactly one refusal after 5 s, and a chíu press then sends nothing.
    ASSERT_TRUE(pumpPast("\"CI\":30"));
    advance(1.1);
    EXPECT_EQ(buttons(), "CH");
    advance(4.95);
    ASSERT_TRUE(sent(server, R"({"evt":"ccc"})"));
    EXPECT_FALSE(panel().chiuObject);
    ASSERT_TRUE(engine::testing::click(panel().btnChiu->node()));
    advance(1);
    EXPECT_EQ(sentCount(server, R"({"evt":"ccc"})"), 1u);
    EXPECT_EQ(sentCount(server, R"({"evt":"cc")"), 1u) << "a refused offer is not claimed";
    ASSERT_TRUE(pumpPast("\"evt\":\"nt\""));
    EXPECT_EQ(buttons(), "");

    // The user wins on lan's discard: the toast at 0.8 s, the panel and the rows at 2 s.
    ASSERT_TRUE(pumpPast("\"evt\":\"finish\""));
    advance(0.85);
    advance(1.2);
    EXPECT_TRUE(shown(panel().xuongu_panel));
    EXPECT_TRUE(shown(panel().btnxuong));
    EXPECT_TRUE(shown(panel().btntdxuong)) << "compensation off";
    EXPECT_EQ(panel().cuoc_content->children().size(), 22u);
    EXPECT_EQ(tvcuoc(), "Xuông ");
    for (auto& seatOf : game()->players) {
        EXPECT_TRUE(ChanSeats::of(seatOf.get())->chan_cards1.empty()) << seatOf->name;
        EXPECT_TRUE(ChanSeats::of(seatOf.get())->chan_cards2.empty()) << seatOf->name;
    }
    // Thông, then Lèo twice (Đôi lèo), then declare.
    for (std::size_t item : {1u, 16u, 16u}) panel().cuoc_content->children()[item]->get<engine::Button>()->invoke();
    EXPECT_EQ(tvcuoc(), "Thông Đôi lèo ");
    ASSERT_TRUE(engine::testing::click(panel().btnxuong->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"fg", "S":[ 2, 18 ]})"));

    // The result: the text, the gold of every listed seat, the user's account gold, chips to the winner.
    ASSERT_TRUE(pumpPast("\"evt\":\"kg\""));
    EXPECT_EQ(tvcuoc(), "Xuông: 12 điểm\n(Thông, Lèo)");
    EXPECT_FALSE(shown(panel().xuongu_panel));
    EXPECT_EQ(seat("bao").ag, 490000);
    EXPECT_EQ(GameApplication::user().ag, 530000);
    advance(3.1);
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    advance(1);
    EXPECT_FALSE(shown(panel().xuongu_dialog));
    advance(2);
    int cards = 0;
    for (const auto& child : scene().cardLayer->children())
        if (!child->destroyRequested()) ++cards;
    EXPECT_EQ(cards, 0) << "the table is cleared 6 s after the result";
}

// A turn press that reaches a table the user only watches (a button left standing) sends nothing and says so; the
// same press at the table the user plays goes out.
TEST_F(ChanHand, ATurnPressWhileWatchingSendsNothing) {
    test_support::DevServer server("chan.json");
    signIn(server, "chan4", CHAN);
    openTable();
    ASSERT_TRUE(pumpPast("\"evt\":\"lc\""));
    advance(3.5);
    ASSERT_TRUE(pumpPast("\"C\":6"));
    ASSERT_EQ(buttons(), "AP");
    game()->setState(Game::State::VIEWING);
    ASSERT_TRUE(engine::testing::click(panel().btnDuoi->node()));
    EXPECT_TRUE(log.contains("table message np not sent: the table is VIEWING"));
    game()->setState(Game::State::PLAYING);
    ASSERT_TRUE(engine::testing::click(panel().btnDuoi->node()));
    ASSERT_TRUE(sent(server, R"({"evt":"np"})"));
    EXPECT_EQ(sentCount(server, R"({"evt":"np"})"), 1u);
}

}  // namespace

namespace {

class ChanQuiet : public ChanHand {};

TEST_F(ChanQuiet, AWinBeforeAnyPlayALevelHandANoticeAndAStakeChange) {
    test_support::DevServer server("chan.json");
    signIn(server, "chanquiet", CHAN);
    openTable();
    ASSERT_TRUE(pumpPast("\"evt\":\"stable\""));
    EXPECT_EQ(chan().denlang, 1);
    EXPECT_EQ(chan().type, 1);
    // The table's rules go with a stake change.
    scene().controllerControl->newStake = 2000;
    scene().controllerControl->newTableSettingRequest();
    ASSERT_TRUE(sent(server, R"({"evt":"setting", "M":2000, "AG":20000, "Vip":0, "T":0, "F":1, "G":0})"));

    // bao wins a chíu before anybody played: no last card, the four copies in the winning row, the result with gà.
    ASSERT_TRUE(pumpPast("\"evt\":\"lc\""));
    advance(4);
    ASSERT_TRUE(pumpPast("\"evt\":\"finish\""));
    EXPECT_TRUE(chanSeat("lan").chan_cards2.empty());
    advance(2.1);
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards).size(), 14u);
    EXPECT_FALSE(shown(panel().xuongu_panel));
    EXPECT_EQ(tvcuoc(), "bao đã ù, hãy đợi nhà này xướng!");
    ASSERT_TRUE(pumpPast("\"evt\":\"kg\""));
    EXPECT_EQ(tvcuoc(), "Chíu Ù (2 gà)20 điểm\n(Chíu)");
    EXPECT_EQ(seat("bao").ag, 560000);
    EXPECT_EQ(GameApplication::user().ag, 480000);

    // The next hand comes after the result's 3 s; it ends level.
    advance(3.1);
    ASSERT_TRUE(pumpPast("\"evt\":\"lc\"", 2));
    advance(4);
    ASSERT_TRUE(pumpPast("\"evt\":\"fbc\""));
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards2), (std::vector<int>{99}));
    EXPECT_EQ(routed("\"evt\":\"Error\""), 0) << "held 2 s";
    advance(2.1);
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    ASSERT_TRUE(pumpPast("\"evt\":\"Error\""));
    EXPECT_TRUE(log.contains("Bàn đã đầy"));
}

TEST_F(ChanQuiet, AWinningHandOfOneCardShowsWithoutFault) {
    test_support::DevServer server("chan.json");
    signIn(server, "chanshort", CHAN);
    openTable();
    ASSERT_TRUE(pumpPast("\"evt\":\"lc\""));
    advance(4);
    ASSERT_TRUE(pumpPast("\"evt\":\"finish\""));
    advance(2.1);
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards), (std::vector<int>{97}));
    EXPECT_EQ(tvcuoc(), "bao đã ù, hãy đợi nhà này xướng!");
}

TEST_F(ChanQuiet, ARejoinRebuildsTheTableFromDevserver) {
    test_support::DevServer server("chan.json");
    signIn(server, "chanrj", CHAN);
    openTable();
    ASSERT_TRUE(pumpPast("\"evt\":\"rjtable\""));
    EXPECT_EQ(game()->state(), Game::State::PLAYING);
    EXPECT_EQ(codesOf(me().chan_cards2), (std::vector<int>{14, 22}));
    EXPECT_EQ(codesOf(me().chan_cards1), (std::vector<int>{5, 6}));
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards1), (std::vector<int>{30, 31, 70, 71}));
    EXPECT_EQ(codesOf(chanSeat("ha").chan_cards1), (std::vector<int>{})) << "a pair without its second card";
    EXPECT_EQ(me().chan_cards.size(), 17u);
    EXPECT_EQ(buttons(), "AP");
    advance(0.15);
    EXPECT_TRUE(log.contains("chanrj countDownWithRemaining 0.55"));
}

// A rejoin while a chíu is offered to the user: the rejoin does not carry the offer the claim would send back, so
// the claim shows greyed and does nothing, the refusal stands, and the offer left alone is refused once when its
// time is up, as an offer that came live is.
TEST_F(ChanQuiet, ARejoinDuringAChiuOfferIsAnsweredByItsRefusal) {
    test_support::DevServer server("chan.json");
    signIn(server, "chanrjchiu", CHAN);
    openTable();
    ASSERT_TRUE(pumpPast("\"evt\":\"rjtable\""));
    EXPECT_EQ(buttons(), "CH");
    EXPECT_FALSE(panel().btnChiu->interactable()) << "nothing to claim with";
    EXPECT_TRUE(panel().btnHuyChiu->interactable());
    engine::testing::click(panel().btnChiu->node());
    EXPECT_TRUE(me().viewControl->countingDown()) << "the offer's time runs";
    advance(3.9);
    EXPECT_EQ(sentCount(server, R"({"evt":"ccc"})"), 0u);
    EXPECT_EQ(sentCount(server, R"({"evt":"cc")"), 0u) << "the greyed claim sends nothing";
    advance(0.2);
    ASSERT_TRUE(sent(server, R"({"evt":"ccc"})"));
    advance(5);
    EXPECT_EQ(sentCount(server, R"({"evt":"ccc"})"), 1u);
}

}  // namespace
