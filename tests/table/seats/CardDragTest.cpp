// Re-ordering a meld hand by dragging a card sideways: the card changes places with each neighbour whose threshold
// it passes, the neighbour slides into the freed slot; the tap that comes before the end of a drag toggles the card
// only when the drag swapped nothing; and a card whose bindings were taken away is dragged no more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestInput.h"
#include "games/meld/MeldTaps.h"
#include "table/cards/CardAction_Swapable.h"
#include "table/model/GameIds.h"
#include "table/model/SwapCardableGame.h"
#include "table/seats/SeatTestSupport.h"

namespace {

using seat_test::SeatTest;

constexpr float CLOSE = 0.01f;

class CardDragTest : public SeatTest {
  protected:
    // A Ta La hand of five: ace, 2, 3, 4, 5 of spades, each bound for its table's taps and drags. At this size the
    // slots are 84 apart (-61.4 .. 274.6), and a Ta La card's thresholds lie two thirds of a slot (56) either side of
    // its own (Dummy's half a slot).
    void deal(bool dummy = false) {
        seated(dummy ? GameType::DUMMY : GameType::TALA);
        ASSERT_TRUE(std::dynamic_pointer_cast<SwapCardableGame>(game()));
        std::vector<Card> hand;
        for (int code = 1; code <= 5; ++code)
            hand.push_back(dummy ? Card::decode_dummy(code) : Card::decode_tala(code));
        me().showHandAtSlots(hand);
        // The meld tables' own taps: Ta La keeps the button's other listeners, so the plain one goes first.
        for (const auto& card : me().cards) {
            card->removeTapListeners();
            dummy ? MeldTaps::addEventTriggerDummy(*card) : MeldTaps::addEventTriggerTaLa(*card);
        }
        dealt = me().cards;
        frames(1);
    }

    // The hand's order as the dealt positions of its cards ("0 1 2 3 4" as dealt).
    std::string order() const {
        std::string out;
        for (const auto& card : me().cards)
            for (std::size_t i = 0; i < dealt.size(); ++i)
                if (dealt[i] == card) out += (out.empty() ? "" : " ") + std::to_string(i);
        return out;
    }

    // Drags the dealt card by these horizontal pointer moves, one frame each, and releases it at the last.
    bool dragBy(std::size_t dealtIndex, const std::vector<float>& xs) {
        std::vector<engine::Vec2> path;
        for (float x : xs) path.push_back({x, 0});
        return engine::testing::dragBy(*dealt[dealtIndex]->rectTransform(), path);
    }

    float x(std::size_t dealtIndex) const {
        return dealt[dealtIndex]->rectTransform()->transform().anchoredPosition().x;
    }
    float y(std::size_t dealtIndex) const {
        return dealt[dealtIndex]->rectTransform()->transform().anchoredPosition().y;
    }

    CardList dealt;
};

TEST_F(CardDragTest, ACardDraggedAcrossTwoNeighboursTakesTheirPlaceOneAtATime) {
    deal();
    ASSERT_NEAR(x(0), -61.4f, CLOSE);
    // The drag starts once the pointer has moved 8 units; from there the card follows it: 20, 60, 100 (past the
    // first threshold, -5.4), 140 (short of the second, 78.6), 180 (past it).
    ASSERT_TRUE(dragBy(0, {20, 60, 100, 140, 180}));
    EXPECT_EQ(order(), "1 2 0 3 4");
    advance(CardAction_Swapable::SLIDE_SECONDS + 0.05);
    EXPECT_NEAR(x(1), -61.4f, CLOSE) << "each neighbour slid into the freed slot";
    EXPECT_NEAR(x(2), 22.6f, CLOSE);
    EXPECT_NEAR(x(0), 106.6f, CLOSE) << "and the card settled in its new slot";
    EXPECT_FLOAT_EQ(y(0), GameScene::thisPlayerCardInHandPosY());
    EXPECT_FALSE(dealt[0]->isSelected()) << "a drag that swapped cards is not a tap";
    // Drawn in hand order again.
    for (std::size_t i = 1; i < me().cards.size(); ++i)
        EXPECT_GT(me().cards[i]->rectTransform()->siblingIndex(), me().cards[i - 1]->rectTransform()->siblingIndex());

    // The leftmost card has no neighbour to its left: dragging it further left changes nothing, and since it
    // swapped nothing the release is a tap.
    ASSERT_TRUE(dragBy(1, {-20, -120}));
    EXPECT_EQ(order(), "1 2 0 3 4");
    advance(CardView::LIFT_SECONDS + 0.05);
    EXPECT_TRUE(dealt[1]->isSelected());
    EXPECT_NEAR(x(1), -61.4f, CLOSE) << "back at its slot";
    EXPECT_FLOAT_EQ(y(1), GameScene::thisPlayerCardInHandPosY() + CardView::LIFT);
}

// The platform delivers the tap of a release over the card before the end of its drag: the tap finds the drag's
// mark and toggles nothing after a swap; a short drag ends as a tap; at Ta La, one card is chosen at a time.
TEST_F(CardDragTest, TheTapBeforeTheEndOfADragCountsOnlyWhenTheDragSwappedNothing) {
    deal();
    struct Step {
        std::size_t card;
        std::vector<float> moves;
        const char* order;
        std::vector<bool> selected;  // by dealt position
    };
    const Step steps[] = {
        {2, {12, 20}, "0 1 2 3 4", {false, false, true, false, false}},  // a short drag: a tap
        {3, {12, 20}, "0 1 2 3 4", {false, false, false, true, false}},  // a second card: the first is let go
        {3, {20, 80}, "0 1 2 4 3", {false, false, false, true, false}},  // a swap: the chosen card stays chosen
        {0, {20, 80}, "1 0 2 4 3", {false, false, false, true, false}},  // a swap of another: no toggle either
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(dragBy(step.card, step.moves));
        advance(CardAction_Swapable::SLIDE_SECONDS + 0.05);
        EXPECT_EQ(order(), step.order);
        for (std::size_t i = 0; i < dealt.size(); ++i)
            EXPECT_EQ(dealt[i]->isSelected(), step.selected[i]) << "after dragging " << step.card << ", card " << i;
        auto* swapable = dealt[step.card]->rectTransform()->get<CardAction_Swapable>();
        ASSERT_TRUE(swapable);
        EXPECT_TRUE(swapable->clickAction) << "the end of every drag lets the next tap act";
        EXPECT_FALSE(swapable->onMoving);
    }
    // A chosen card that was dragged settles 20 over the baseline (the selection itself lifts by 15).
    EXPECT_FLOAT_EQ(y(3), GameScene::thisPlayerCardInHandPosY() + CardAction_Swapable::SETTLE_LIFT);
}

// Unbinding at Ta La takes the button too: the card reacts to neither taps nor drags. At Dummy the button stays,
// but without the drag component its tap finds nothing to act with.
TEST_F(CardDragTest, ACardThatLeftTheHandsBindingsIsDraggedAndTappedNoMore) {
    for (bool dummy : {false, true}) {
        deal(dummy);
        CardView& card = *dealt[1];
        const float slot = x(1);
        dummy ? MeldTaps::removeEventTriggerDummy(card) : MeldTaps::removeEventTriggerTaLa(card);
        frames(1);
        EXPECT_FALSE(card.rectTransform()->get<CardAction_Swapable>());
        EXPECT_EQ(card.button() != nullptr, dummy);
        dragBy(1, {20, 80, 140});
        advance(CardAction_Swapable::SLIDE_SECONDS + 0.05);
        EXPECT_EQ(order(), "0 1 2 3 4") << (dummy ? "Dummy" : "Ta La");
        EXPECT_NEAR(x(1), slot, CLOSE) << "the card did not follow the pointer";
        engine::testing::click(*card.rectTransform());
        advance(CardView::LIFT_SECONDS + 0.05);
        EXPECT_FALSE(card.isSelected()) << (dummy ? "Dummy" : "Ta La");
        // Its neighbours are still bound.
        ASSERT_TRUE(dragBy(2, {20, 100}));
        EXPECT_EQ(order(), "0 1 3 2 4") << (dummy ? "Dummy" : "Ta La");
    }
}

}  // namespace
