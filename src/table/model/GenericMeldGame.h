#pragma once
// The table model of a meld game (Ta La, Dummy) that has no model of its own yet: the generic game's seats and
// rows (GenericGame), and a user's hand that re-orders by dragging. A dragged card keeps its place while its
// centre stays within half a card spacing of its slot; past that it changes places with the neighbour on that side.
#include "table/model/GenericGame.h"
#include "table/model/SwapCardableGame.h"

class GenericMeldGame : public SwapCardableGame {
  public:
    explicit GenericMeldGame(int gameId) : SwapCardableGame(gameId) {}

    static bool isMeldGameId(int gameId);

    Positions POS2() const override { return defaultSeats(2); }
    Positions POS4() const override { return defaultSeats(4); }
    Positions POS5() const override { return defaultSeats(5); }
    Positions POS9() const override { return defaultSeats(9); }

    engine::Vec2 getCardPosRange(const CardView& card) const override;
    std::shared_ptr<CardView> getLeftSideCard(const CardView& card) const override;
    std::shared_ptr<CardView> getRightSideCard(const CardView& card) const override;
    void swapThisPlayerCardOnHand(const CardView& card, const CardView& rightSidecard) override;

  private:
    // The card's index in the user's hand, or -1.
    int handIndex(const CardView& card) const;
    std::shared_ptr<CardView> handCardAt(int index) const;
};
