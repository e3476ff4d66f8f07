// Where the user's hand lies at each table's card size (the one-row slots of 1, 7 and 13 cards, the Mau Binh
// rows), what a dealt hand's views show, and the fan a Tien Len play lands in, the user's and another player's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "games/maubinh/BinhSeat.h"
#include "table/model/GameIds.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/SeatTestSupport.h"

namespace {

using seat_test::SeatTest;

constexpr float CLOSE = 0.01f;

class HandGeometryTest : public SeatTest {
  protected:
    // The user's seat at a table of the game with no scene: the geometry needs the table's card size alone.
    ThisPlayer& userAt(int gameId) {
        auto g = offlineTable(gameId, "me");
        g->addPlayer("me", 1000, 0, 0, false, 0, "", "");
        return *g->thisPlayer;
    }

    static std::vector<Card> tienLen(std::initializer_list<int> codes) {
        std::vector<Card> out;
        for (int code : codes) out.push_back(Card::decode_tienlen(code));
        return out;
    }
};

TEST_F(HandGeometryTest, OneRowSlotsFollowEachTablesCardSizeAndScale) {
    struct Case {
        int gameId;
        int width;    // the table's card width
        float scale;  // the user's hand scale
        int cards;
        float margin, first, middle, last;  // middle: the slot of card cards / 2
    };
    // Spread 0.8 W s apart until the outer centres would lie more than 972.8 - W s apart; the row's middle stays
    // at (307.2 - W) / 2 - 12 with the unscaled width. One card stands at that middle.
    const Case cases[] = {
        {GAME_ID_TIENLEN, 70, 1.5f, 1, 70, 106.6f, 106.6f, 106.6f},
        {GAME_ID_TIENLEN, 70, 1.5f, 7, 84, -145.4f, 106.6f, 358.6f},
        {GAME_ID_TIENLEN, 70, 1.5f, 13, 72.3167f, -327.3f, 106.6f, 540.5f},
        {GAME_ID_SAM, 70, 1.5f, 13, 72.3167f, -327.3f, 106.6f, 540.5f},
        {GAME_ID_XITO, 66, 1.5f, 1, 66, 108.6f, 108.6f, 108.6f},
        {GAME_ID_XITO, 66, 1.5f, 7, 79.2f, -129, 108.6f, 346.2f},
        {GAME_ID_XITO, 66, 1.5f, 13, 72.8167f, -328.3f, 108.6f, 545.5f},
        {GAME_ID_BINH, 84, 1.5f, 1, 84, 99.6f, 99.6f, 99.6f},
        {GAME_ID_BINH, 84, 1.5f, 7, 100.8f, -202.8f, 99.6f, 402},
        {GAME_ID_BINH, 84, 1.5f, 13, 70.5667f, -323.8f, 99.6f, 523},
        {GameType::DUMMY, 70, 1.38f, 1, 70, 106.6f, 106.6f, 106.6f},
        {GameType::DUMMY, 70, 1.38f, 7, 77.28f, -125.24f, 106.6f, 338.44f},
        {GameType::DUMMY, 70, 1.38f, 13, 73.0167f, -331.5f, 106.6f, 544.7f},
    };
    for (const auto& c : cases) {
        ThisPlayer& seat = userAt(c.gameId);
        const std::string at = std::to_string(c.gameId) + " with " + std::to_string(c.cards);
        ASSERT_EQ(CardView::WIDTH(), c.width) << at;
        ASSERT_FLOAT_EQ(CardView::thisPlayerScale(), c.scale) << at;
        EXPECT_NEAR(seat.getMarginCard(c.cards), c.margin, CLOSE) << at;
        EXPECT_NEAR(seat.getInHandCardsPos(0, c.cards), c.first, CLOSE) << at;
        EXPECT_NEAR(seat.getInHandCardsPos(c.cards / 2, c.cards), c.middle, CLOSE) << at;
        EXPECT_NEAR(seat.getInHandCardsPos(c.cards - 1, c.cards), c.last, CLOSE) << at;
        for (int i = 1; i < c.cards; ++i)
            EXPECT_NEAR(seat.getInHandCardsPos(i, c.cards) - seat.getInHandCardsPos(i - 1, c.cards), c.margin, CLOSE)
                << at << " slot " << i;
    }
}

TEST_F(HandGeometryTest, MauBinhSlotsLieInThreeRowsAndNameTheirRow) {
    BinhUser& seat = *seatPart<BinhUser>(&userAt(GAME_ID_BINH));
    ASSERT_EQ(CardView::HEIGHT(), 106);
    // Columns 0.8 W b apart from W b (0.8 column - 1.1), rows 0.85 H b apart down from 28.8; z the slot. A window
    // too short for the back row (its lower edge H b / 2 = 90.1 under its middle, at -367.64) lifts the whole hand
    // until that edge stands 6 above the window's bottom: 13.64 at 1280x720, nothing at 1280x800.
    const float columns[] = {-157.08f, -42.84f, 71.4f, 185.64f, 299.88f};
    struct Shape {
        int w, h;
        float lift;
    };
    struct Slot {
        int slot, row, column, indexChi;
    };
    const Slot slots[] = {{0, 0, 0, 3}, {2, 0, 2, 3}, {3, 1, 0, 2}, {7, 1, 4, 2}, {8, 2, 0, 1}, {12, 2, 4, 1}};
    for (int i = 0; i < 13; ++i) seat.cards.push_back(CardView::make(Card::decode_binh(i + 1)));
    for (const Shape shape : {Shape{1280, 800, 0}, Shape{1280, 720, 13.64f}}) {
        engine->headless()->setWindowPixels({static_cast<float>(shape.w), static_cast<float>(shape.h)});
        frames(1);
        const std::string at = std::to_string(shape.w) + "x" + std::to_string(shape.h);
        const float rows[] = {28.8f + shape.lift, -124.37f + shape.lift, -277.54f + shape.lift};
        for (const auto& s : slots) {
            const engine::Vec3 here = seat.getInHandCardsPosBinh(s.slot);
            EXPECT_NEAR(here.x, columns[s.column], CLOSE) << at << " slot " << s.slot;
            EXPECT_NEAR(here.y, rows[s.row], CLOSE) << at << " slot " << s.slot;
            EXPECT_FLOAT_EQ(here.z, static_cast<float>(s.slot));
            CardView& card = *seat.cards[static_cast<std::size_t>(s.slot)];
            EXPECT_EQ(seat.getInHandCardsPosBinh(card), here);
            EXPECT_EQ(card.card.indexChi_Binh, s.indexChi) << "slot " << s.slot;
        }
    }
    engine->headless()->setWindowPixels({1280, 720});
}

// The views of a dealt hand stand at their slots at once, in the dealt order, none lifted; a tap lifts the card
// that was tapped, even in a hand that is not sorted, and at Tien Len the deselect button shows while one is up.
TEST_F(HandGeometryTest, ADealtHandStandsAtItsSlotsAndATapLiftsTheCardTapped) {
    seated(GAME_ID_TIENLEN);
    // K, 3, 9, 5, A: not in order.
    me().showHandAtSlots(tienLen({11, 1, 7, 3, 12}));
    ASSERT_EQ(me().cards.size(), 5u);
    const float baseline = GameScene::thisPlayerCardInHandPosY();
    for (std::size_t i = 0; i < me().cards.size(); ++i) {
        const engine::Transform& t = me().cards[i]->rectTransform()->transform();
        EXPECT_NEAR(t.anchoredPosition().x, me().getInHandCardsPos(static_cast<int>(i), 5), CLOSE);
        EXPECT_FLOAT_EQ(t.anchoredPosition().y, baseline);
        EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
        EXPECT_EQ(t.size(), (engine::Vec2{70, 94}));
    }
    EXPECT_EQ(me().cards[0]->card.N, 13);
    engine::Node* deselect = scene->controllerControl->tienlenFunctions->findChild("function2");
    ASSERT_TRUE(deselect);
    EXPECT_FALSE(deselect->activeSelf());

    auto three = me().cards[1];
    ASSERT_TRUE(engine::testing::click(*three->rectTransform()));
    advance(CardView::LIFT_SECONDS + 0.05);
    EXPECT_TRUE(three->isSelected());
    EXPECT_EQ(three->card.N, 3) << "the card tapped is the one lifted";
    EXPECT_NEAR(three->rectTransform()->transform().anchoredPosition().x, me().getInHandCardsPos(1, 5), CLOSE);
    EXPECT_FLOAT_EQ(three->rectTransform()->transform().anchoredPosition().y, baseline + CardView::LIFT);
    EXPECT_EQ(me().cards[1], three) << "the hand keeps its order";
    for (std::size_t i : {0u, 2u, 3u, 4u})
        EXPECT_FLOAT_EQ(me().cards[i]->rectTransform()->transform().anchoredPosition().y, baseline);
    EXPECT_TRUE(deselect->activeSelf());

    ASSERT_TRUE(engine::testing::click(*three->rectTransform()));
    advance(CardView::LIFT_SECONDS + 0.05);
    EXPECT_FALSE(three->isSelected());
    EXPECT_FLOAT_EQ(three->rectTransform()->transform().anchoredPosition().y, baseline);
    EXPECT_FALSE(deselect->activeSelf()) << "no card is chosen any more";
}

// The user's play leaves the hand into a fan 0.7 card widths apart, at the table's card size, near the middle of
// the table; the rest of the hand closes up at the slots of the smaller hand, the chosen card of it still up.
TEST_F(HandGeometryTest, TheUsersPlayLandsInAFanAndTheHandClosesUp) {
    auto g = seated(GAME_ID_TIENLEN);
    const int W = CardView::WIDTH();
    for (int run = 0; run < 20; ++run) {
        engine::Random::seed(static_cast<std::uint32_t>(run));
        for (const auto& card : g->lastTurnCards)
            if (card->rectTransform()) card->rectTransform()->destroy();
        g->lastTurnCards.clear();
        // 3, 4, 5, 6, 7 dealt; the 5 and the 6 are played, the 7 is chosen and stays up.
        me().showHandAtSlots(tienLen({1, 2, 3, 4, 5}));
        auto five = me().cards[2], six = me().cards[3], seven = me().cards[4];
        me().cards[2]->invertSelected();
        seven->invertSelected();
        me().danhbaiTienlen(tienLen({3, 4}), 0, "lan");
        advance(ThisPlayer::SLIDE_SECONDS + 0.05);

        ASSERT_EQ(me().cards.size(), 3u);
        EXPECT_EQ(me().cards[2], seven);
        EXPECT_EQ(g->lastTurnCards, (CardList{five, six}));
        EXPECT_FALSE(five->isSelected()) << "a played card leaves its choice behind";
        const engine::Vec2 a = five->rectTransform()->transform().anchoredPosition();
        const engine::Vec2 b = six->rectTransform()->transform().anchoredPosition();
        EXPECT_NEAR(b.x - a.x, 0.7f * static_cast<float>(W), CLOSE) << "run " << run;
        EXPECT_FLOAT_EQ(a.y, b.y);
        // Card 0 of two lies at -(a + trunc(1.7 W / 2 - W / 2)), a drawn in [-W, W); e in [-2W/3, 2W/3).
        const float offset = std::trunc(1.7f * static_cast<float>(W) * 0.5f) - static_cast<float>(W / 2);
        EXPECT_GE(a.x, -static_cast<float>(W) + 1 - offset) << "run " << run;
        EXPECT_LE(a.x, static_cast<float>(W) - offset) << "run " << run;
        EXPECT_GE(a.y, -static_cast<float>(2 * W / 3) - CLOSE);
        EXPECT_LT(a.y, static_cast<float>(2 * W / 3));
        EXPECT_FLOAT_EQ(five->rectTransform()->transform().localScale().x, 1) << "played cards show at table size";
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(handXs()[static_cast<std::size_t>(i)], me().getInHandCardsPos(i, 3), CLOSE);
        EXPECT_FLOAT_EQ(seven->rectTransform()->transform().anchoredPosition().y,
                        GameScene::thisPlayerCardInHandPosY() + CardView::LIFT);
        EXPECT_EQ(five->button()->listenerCount(), 0u) << "a card on the table takes no tap";
    }
    EXPECT_EQ(g->lastPlayer, g->thisPlayer);
    EXPECT_EQ(g->lastCards, tienLen({3, 4}));
}

// Another player's play grows out of the stack beside the seat at 1.65 times the card size and shrinks while it
// flies into the same fan; the stack holds two cards fewer, and a card of a trick nobody beat pays nothing.
TEST_F(HandGeometryTest, AnotherPlayersPlayFliesFromItsStackIntoTheFan) {
    auto g = seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    engine::Node* stack = engine::Templates::instantiate(scene->TransformCardBackWithNumber, scene->cardLayer.get());
    ASSERT_TRUE(stack);
    lan->setCardTransform(*stack);
    lan->setCards(13);
    const engine::Vec2 from = lan->seatPosition() + lan->getCardViewPosition();
    const int gold = lan->ag;
    lan->danhbaiTienlen(tienLen({8}), 0, "minh");
    ASSERT_EQ(g->lastTurnCards.size(), 1u);
    engine::Node& view = *g->lastTurnCards[0]->rectTransform();
    EXPECT_EQ(view.transform().anchoredPosition(), from);
    EXPECT_FLOAT_EQ(view.transform().localScale().x, OtherPlayer::STACK_PLAY_SCALE);
    advance(ThisPlayer::SLIDE_SECONDS + 0.05);
    EXPECT_FLOAT_EQ(view.transform().localScale().x, 1);
    // One card: at (-a, e), a in [-W, W).
    EXPECT_GE(view.transform().anchoredPosition().x, -69);
    EXPECT_LE(view.transform().anchoredPosition().x, 70);
    EXPECT_EQ(lan->cardsInHand, 12);
    EXPECT_EQ(lan->ag, gold);
    EXPECT_TRUE(other("minh")->viewControl->countingDown()) << "the turn passed to the seat named";
}

}  // namespace
