// The Chan table's model, scene and panel on an offline table: the information line, the places of the cards, the
// fan, the grouping of a hand, the panel's buttons by type, the declaration's pattern choices, a rejoin's panel and
// ring, the finishes that lack their last card or their winning pair, the level hand and its dialog, and the result.
#include <gtest/gtest.h>

#include <cmath>

#include "app/dialogs/SDialog.h"
#include "engine/testing/TestInput.h"
#include "games/chan/ChanTestSupport.h"
#include "session/User.h"
#include "table/seats/OtherPlayer.h"

namespace {

using chan_test::CHAN;

// These tests inject their own messages into an offline table, so results depend on the frames and
// advance calls in between. Changing one of those waits can move a check to the other side of the
// delay it measures.
class ChanTable : public chan_test::ChanTest {
  protected:
    // A seated table of four, no deal.
    void seated(int hints = 1, int compensation = 0, int type = 0) {
        offlineTable(CHAN, "me");
        openTable();
        inject(snapshot(hints, compensation, type));
        frames(2);
    }
    static GameChan::Cards cards(std::initializer_list<int> list) {
        GameChan::Cards out;
        for (int c : list) out.push_back(CardChanView::make(c));
        return out;
    }
};

TEST_F(ChanTable, TheInformationLineNamesTheTableOptions) {
    struct Case {
        int type, hints, compensation;
        const char* tags;
    };
    // Types 1 and 3 both give [gà], and compensation 1 and 2 both give [đền], so a tag stands for
    // a group of values. The tags keep one order, gà, gợi ý, đền, and with none of them the line
    // still ends in its newline.
    for (const Case& c : {Case{0, 0, 0, ""}, Case{1, 1, 0, "[gà][gợi ý]"}, Case{1, 1, 1, "[gà][gợi ý][đền]"},
                          Case{0, 0, 2, "[đền]"}, Case{3, 0, 0, "[gà]"}}) {
        // seated takes hints, compensation, type, while Case lists type first. All are ints, so
        // swapped arguments would compile.
        seated(c.hints, c.compensation, c.type);
        EXPECT_EQ(chan().gameInfoToString(), "7 : 1K\n" + std::string(c.tags)) << c.type << c.hints << c.compensation;
    }
}

TEST_F(ChanTable, CardsLieWhereTheirRowsSay) {
    seated();
    // The expected heights scale with the screen height against 720, but the x values and the 54
    // between a card and the one below it do not. Fixed heights would hold at one window size
    // only.
    const float k = engine::Engine::screenSize().y / 720;
    struct Case {
        const char* seat;
        int i;
        engine::Vec2 pair, row;
    };
    // Pairs fill columns of two, 44 apart, with the odd index 54 lower. For me, card 3 is in
    // column 3 / 2 = 1, so x is -600 + 44 = -556 and y drops by 54. In the row the same index
    // counts single cards: 350 + 3 * 44 = 482.
    for (const Case& c : {
             Case{"me", 0, {-600, -190 * k}, {350, -220 * k}},
             Case{"me", 3, {-556, -190 * k - 54}, {482, -220 * k}},
             Case{"bao", 1, {600, 168 * k - 54}, {386, 40 * k}},
             Case{"lan", 6, {245, 274 * k}, {-107, 274 * k - 54}},
             Case{"ha", 11, {-380, 168 * k - 54}, {-210, 40 * k - 54}},
             // Card 12 of the pairs lies on card 0's place; card 12 of a row on the second row's first.
             Case{"me", 12, {-600, -190 * k}, {350, -220 * k - 54}},
         }) {
        const engine::Vec2 pair = chan().getCard1Pos(seat(c.seat), c.i), row = chan().getCard2Pos(seat(c.seat), c.i);
        EXPECT_NEAR(pair.x, c.pair.x, 0.01) << c.seat << c.i;
        EXPECT_NEAR(pair.y, c.pair.y, 0.01) << c.seat << c.i;
        EXPECT_NEAR(row.x, c.row.x, 0.01) << c.seat << c.i;
        EXPECT_NEAR(row.y, c.row.y, 0.01) << c.seat << c.i;
    }
    // The showing's centred rows and the five piles of the deal.
    EXPECT_EQ(chan().getCard3PosX(0, 1), 0);
    // The row is centred on 0 with 44 between cards: card 0 of 4 lies 1.5 steps left, -66, and
    // card 2 of 3 one step right, 44.
    EXPECT_EQ(chan().getCard3PosX(0, 4), -66);
    EXPECT_EQ(chan().getCard3PosX(3, 4), 66);
    EXPECT_EQ(chan().getCard3PosX(2, 3), 44);
    // The height is a whole number cut towards zero, so the expected value is cut the same way.
    // Rounding down would put row 3 one lower than row 1 is high whenever 80 * k has a fraction.
    EXPECT_EQ(chan().getCard3PosY(1), static_cast<int>(std::trunc(80 * k)));
    EXPECT_EQ(chan().getCard3PosY(2), 0);
    EXPECT_EQ(chan().getCard3PosY(3), static_cast<int>(std::trunc(-80 * k)));
    // The outer piles checked here lie 185 from the centre. Index 4 is the centre pile, and an
    // index past the five, such as 7, falls back to the centre too.
    EXPECT_EQ(GameChan::getDealingLocation(0), (std::pair{0, -185}));
    EXPECT_EQ(GameChan::getDealingLocation(3), (std::pair{-185, 0}));
    EXPECT_EQ(GameChan::getDealingLocation(4), (std::pair{0, 0}));
    EXPECT_EQ(GameChan::getDealingLocation(7), (std::pair{0, 0}));
    EXPECT_EQ(GameSceneChan::getPosDegree(0), 180);
    EXPECT_EQ(GameSceneChan::getPosDegree(2), 0);
    EXPECT_EQ(GameSceneChan::getPosDegree(3), 270);
    // -1 gives the angle of position 3, so a negative position must still yield a usable angle.
    EXPECT_EQ(GameSceneChan::getPosDegree(-1), 270);
    // The fan leans by 0.6 degrees: a lone card stands at 0.6, not 0. With 19 cards the ends are
    // 110.4 and -109.2, which is 0.6 plus or minus nine steps of 12.2.
    EXPECT_NEAR(GameSceneChan::getRPos(0, 1), 0.6, 1e-4);
    EXPECT_NEAR(GameSceneChan::getRPos(0, 19), 110.4, 1e-3);
    EXPECT_NEAR(GameSceneChan::getRPos(18, 19), -109.2, 1e-3);
}

TEST_F(ChanTable, AHandIsGroupedIntoPairsThenTriplesThenTheRest) {
    struct Case {
        std::vector<int> hand, grouped;
    };
    // Codes 1 to 4 are copies of one card, and copies keep the order they came in, so {3, 1, 4, 2}
    // reads as the pairs 3, 1 and 4, 2. Codes 1, 33 and 65 share a rank, as do 5 and 37. In the
    // third hand the pair 5, 37 therefore goes ahead of the triple, and 98, which matches nothing,
    // ends the row.
    const std::vector<Case> cases = {
        // Four copies of one card: two identical pairs.
        {{3, 1, 4, 2}, {3, 1, 4, 2}},
        // Three copies: one pair and one alone.
        {{2, 1, 3}, {2, 1, 3}},
        // Three of a rank: a triple; two of a rank left after it: a rank pair, which comes first.
        {{33, 1, 65, 37, 5, 98}, {5, 37, 1, 33, 65, 98}},
        {{5, 37, 1, 33, 65}, {5, 37, 1, 33, 65}},
        // No equal ranks: only sorted, rank first, then suit.
        {{69, 9, 97, 33}, {97, 33, 69, 9}},
    };
    for (const Case& c : cases) {
        GameChan::Cards hand;
        for (int code : c.hand) hand.push_back(CardChanView::make(code));
        EXPECT_EQ(codesOf(GameChan::grouped(hand)), c.grouped) << ::testing::PrintToString(c.hand);
    }
}

TEST_F(ChanTable, ThePanelShowsTheButtonsOfItsType) {
    seated();
    ChanFunction& p = panel();
    // Each letter is one visible button. Types 0, 7 and -1 must blank the panel, and the repeated
    // type 1 at the end shows that the buttons come back after a blank one.
    for (auto [type, want] : std::vector<std::pair<int, std::string>>{
             {1, "BA"}, {2, "D"}, {3, "AP"}, {4, "CH"}, {0, ""}, {7, ""}, {-1, ""}, {1, "BA"}}) {
        p.showChanFuntionsOnTurn(type);
        EXPECT_EQ(buttons(), want) << type;
        EXPECT_TRUE(p.node().activeSelf());
    }
    // A watching user sees none, and the panel stays as it was.
    game()->setState(Game::State::VIEWING);
    // Switched off first, so that a call which ignored the VIEWING state would be caught turning
    // the panel on.
    p.node().setActive(false);
    p.showChanFuntionsOnTurn(1);
    EXPECT_FALSE(p.node().activeSelf());
    // The loop above ended on type 1 with BA standing. Reading with the panel on again shows that
    // the buttons themselves are gone, not merely hidden along with their parent.
    p.node().setActive(true);
    EXPECT_EQ(buttons(), "");
}

TEST_F(ChanTable, PatternPressesChooseAsTheDeclarationSays) {
    struct Case {
        std::vector<int> start, presses, list;
    };
    // The list holds pattern indices, while presses are item numbers. Items 16 and 17 have two
    // steps: 16 gives 16, then 17, then off; 17 gives 18, then 19, then off. Later items are
    // therefore shifted by two, so 19 gives 21. Index 0 is the plain choice: any other pattern
    // replaces it, pressing item 0 clears the rest, and a list left empty returns to it. Presses
    // outside the items, 22 and -1, change nothing.
    const std::vector<Case> cases = {
        {{0}, {3}, {3}},          {{0}, {3, 3}, {0}},      {{0}, {16}, {16}},         {{0}, {16, 16}, {17}},
        {{0}, {16, 16, 16}, {0}}, {{5}, {17}, {5, 18}},    {{5}, {17, 17}, {5, 19}},  {{5}, {17, 17, 17}, {5}},
        {{5, 7}, {0}, {0}},       {{0}, {1, 19}, {1, 21}}, {{0}, {18, 21}, {20, 23}}, {{0}, {4, 16, 4}, {16}},
        {{0}, {22, -1}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.start;
        for (int p : c.presses) ChanSeating::choosePattern(list, p);
        EXPECT_EQ(list, c.list) << ::testing::PrintToString(c.start) << " " << ::testing::PrintToString(c.presses);
    }
    // Every code 1..24 is reachable, 18 and 20 as second presses.
    std::set<int> codes;
    for (int p = 0; p < 22; ++p)
        for (int times : {1, 2}) {
            // A fresh list for each item and press count keeps choices from mixing. The 22 first
            // presses give 22 codes, and the second presses of items 16 and 17 add 18 and 20,
            // which makes 24.
            std::vector<int> list{0};
            for (int i = 0; i < times; ++i) ChanSeating::choosePattern(list, p);
            for (int index : list) codes.insert(index + 1);
        }
    EXPECT_EQ(codes.size(), 24u);
}

TEST_F(ChanTable, ARejoinRebuildsTheRowsTheHandThePanelAndTheRing) {
    struct Case {
        const char* onTurn;
        int ca;
        const char* buttons;
        bool restoredRing = true;  // a chíu offer runs its own ring (ChanTable.ARejoinDuringAChiuOffer...)
    };
    // CA is not the panel type: CA 0 shows AP, which is type 3, and CA 3 shows CH, which is type
    // 4. CA 4 shows no button, yet the ring still runs. With bao on turn the user gets no buttons
    // whatever CA says.
    for (const Case& c : {Case{"me", 0, "AP"}, Case{"me", 1, "BA"}, Case{"me", 2, "D"}, Case{"me", 3, "CH", false},
                          Case{"me", 4, ""}, Case{"bao", 1, ""}}) {
        offlineTable(CHAN, "me");
        openTable();
        JSONNode entries = JSONNode::array();
        // ArrD fills the seat's row, ArrH its pairs and Arr the hand. ArrH has three codes on
        // purpose: 5 and 6 make a pair, and 9 has no partner.
        entries.append(JSONNode::object()
                           .add("N", "me")
                           .add("AG", 500000)
                           .add("ArrD", codes({14}))
                           .add("ArrH", codes({5, 6, 9}))
                           .add("Arr", codes({33, 1, 65, 97})));
        entries.append(JSONNode::object()
                           .add("N", "bao")
                           .add("AG", 400000)
                           .add("ArrD", codes({86, 90}))
                           .add("ArrH", codes({30, 31})));
        inject(withData("rjtable", JSONNode::object()
                                       .add("N", "B")
                                       .add("M", 1000)
                                       .add("Id", 7)
                                       .add("G", 1)
                                       .add("F", 1)
                                       .add("CN", c.onTurn)
                                       .add("CA", c.ca)
                                       .add("CT", 9)
                                       .add("ArrP", std::move(entries))));
        frames(1);
        EXPECT_EQ(chan().denlang, 1);
        EXPECT_EQ(codesOf(me().chan_cards2), (std::vector<int>{14}));
        EXPECT_EQ(codesOf(me().chan_cards1), (std::vector<int>{5, 6})) << "an odd last code is left out";
        EXPECT_EQ(codesOf(chanSeat("bao").chan_cards2), (std::vector<int>{86, 90}));
        // Checked after a single frame, so a rejoin must put the cards straight on their places
        // instead of flying them there.
        EXPECT_EQ(at(chanSeat("bao").chan_cards2[1]), chan().getCard2Pos(seat("bao"), 1));
        EXPECT_EQ(at(chanSeat("bao").chan_cards1[1]), chan().getCard1Pos(seat("bao"), 1));
        // The hand arrives as 33, 1, 65, 97 and goes through the same grouping as a deal: the
        // triple 1, 33, 65 first, then 97 alone.
        EXPECT_EQ(codesOf(me().chan_cards), (std::vector<int>{1, 33, 65, 97}));
        EXPECT_NEAR(me().chan_cards[0]->rectTransform()->transform().localEulerAngles().z, GameSceneChan::getRPos(0, 4),
                    0.01);
        EXPECT_EQ(buttons(), c.buttons) << c.onTurn << c.ca;
        if (!c.restoredRing) continue;
        // The ring of the seat on turn starts 0.1 s later with the time left.
        const std::string ring = std::string(c.onTurn) + " countDownWithRemaining 0.55";
        // Several cases put me on turn with the same time left and so log the same line. Comparing
        // with the count before keeps an earlier case from passing for this one.
        const int before = log.count(ring);
        frames(2);
        EXPECT_EQ(log.count(ring), before);
        advance(0.12);
        EXPECT_EQ(log.count(ring), before + 1) << c.onTurn << ": 9 s of 20 left";
    }
}

TEST_F(ChanTable, FinishesWithoutALastCardOrAWinningPairStillShowTheResult) {
    for (bool played : {false, true}) {
        dealt({1, 5, 9, 13});
        // ND names the seat whose row takes the discard, so 86 lands with lan although bao played
        // it.
        if (played) inject(msg("dc").add("N", "bao").add("T", 0).add("C", 86).add("NN", "lan").add("ND", "lan"));
        inject(withData(
            "finish",
            JSONNode::object().add("C", 0).add("TC", 25).add("I", 30).add("N", "lan").add("Arr", codes({30}))));
        frames(1);
        // Without a play nobody draws the last card; after bao's discard the seat after bao (lan) draws it.
        EXPECT_EQ(codesOf(chanSeat("lan").chan_cards2), played ? (std::vector<int>{86, 30}) : (std::vector<int>{}));
        advance(2.1);
        EXPECT_TRUE(shown(panel().xuongu_dialog));
        EXPECT_EQ(tvcuoc(), "lan đã ù, hãy đợi nhà này xướng!");
        EXPECT_EQ(codesOf(chanSeat("lan").chan_cards), (std::vector<int>{30}));
        EXPECT_TRUE(me().chan_cards.empty()) << "the winner's cards are the winner's only";
        inject(withData(
            "kg", JSONNode::object()
                      .add("N", "lan")
                      .add("M", 4)
                      .add("C", "Ù")
                      .add("CE", "Xuông")
                      .add("G", 0)
                      .add("ArrMark", JSONNode::array().append(JSONNode::object().add("N", "me").add("A", 496000)))));
        frames(1);
        EXPECT_EQ(tvcuoc(), "Ù: 4 điểm\n(Xuông)");
        // A in ArrMark is the seat's new total, not the amount won or lost.
        EXPECT_EQ(me().ag, 496000);
    }
}

TEST_F(ChanTable, AnotherSeatsChiuWinLaysTheFourCopiesInTheWinningRow) {
    for (bool whole : {true, false}) {
        dealt({1, 5, 9, 13});
        // The whole hand holds 29, 30, 31 and 32, out of order and with the winning 30 last. The
        // other lacks 31, so there are no four copies to lay out.
        const JSONNode hand = whole ? codes({2, 3, 17, 18, 45, 29, 31, 32, 30}) : codes({2, 3, 17, 18, 45, 29, 32, 30});
        inject(withData("finish",
                        JSONNode::object().add("C", 1).add("TC", 0).add("I", 30).add("N", "bao").add("Arr", hand)));
        advance(2.1);
        const auto& winner = chanSeat("bao").chan_cards;
        const std::vector<int> all = codesOf(winner);
        // With all four copies the hand ends in them, sorted. With one missing it ends in an
        // ordinary pair, the last two codes as sent, 32 and 30, and 29 stays among the other
        // cards.
        const std::vector<int> last(all.end() - (whole ? 4 : 2), all.end());
        EXPECT_EQ(last, whole ? (std::vector<int>{29, 30, 31, 32}) : (std::vector<int>{32, 30})) << whole;
        // Leaves the cards time to reach their places in the showing before their heights are
        // read.
        advance(1.5);
        const int row3 = chan().getCard3PosY(3);
        for (const auto& card : winner)
            if (std::find(last.begin(), last.end(), card->card.code) != last.end()) {
                EXPECT_NEAR(at(card).y, static_cast<float>(row3), 0.01) << card->card.code;
            }
    }
}

TEST_F(ChanTable, ALevelHandClosesItsDialogByItselfAndTheTableWaitsAgain) {
    dealt({1, 5, 9, 13}, 1, 0, "bao", false);
    inject(msg("fbc").add("N", "bao").add("C", 99));
    frames(1);
    EXPECT_EQ(codesOf(chanSeat("bao").chan_cards2), (std::vector<int>{99}));
    // Just past the 2 s for which the end of a level hand is held.
    advance(2.05);
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    SDialog* dialog = SuperScene::instance()->dialogInstance.get();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->node().activeInHierarchy());
    EXPECT_EQ(dialog->content->plainText(), "Hòa cả làng");
    // This wait and the next bracket the closing: the dialog still stands about 4.75 s after the
    // fbc message and is gone by about 5.15 s. The cards must stay on the table as long as it
    // does.
    advance(2.7);
    EXPECT_TRUE(dialog->node().activeInHierarchy());
    EXPECT_FALSE(me().chan_cards.empty());
    advance(0.4);
    EXPECT_FALSE(dialog->node().activeInHierarchy()) << "closed by itself 4 s after it showed";
    // Hand, pairs and row must be empty at every seat, or cards of this hand would be left over
    // for the next deal.
    for (const auto& s : game()->players) {
        const ChanSeating& cards = *ChanSeats::of(s.get());
        EXPECT_TRUE(cards.chan_cards.empty() && cards.chan_cards1.empty() && cards.chan_cards2.empty()) << s->name;
    }
    EXPECT_EQ(scene().gButtonState(), GameScene::GButton::Ready);
}

}  // namespace
