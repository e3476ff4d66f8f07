#pragma once
// The base of the two meld table models (Ta La, Dummy): the user's hand that re-orders by dragging
// (SwapCardableGame). A dragged card changes places with its neighbour on either side; each game says within what
// range of its slot the card keeps its place.
#include <memory>

#include "table/model/SwapCardableGame.h"

class MeldGame : public SwapCardableGame {
  public:
    using SwapCardableGame::SwapCardableGame;

    std::shared_ptr<CardView> getLeftSideCard(const CardView& card) const override;
    std::shared_ptr<CardView> getRightSideCard(const CardView& card) const override;
    void swapThisPlayerCardOnHand(const CardView& card, const CardView& sideCard) override;

  protected:
    // The card's index in the user's hand, or -1.
    int handIndex(const CardView& card) const;

  private:
    std::shared_ptr<CardView> handCardAt(int index) const;
};
