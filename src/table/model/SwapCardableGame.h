#pragma once
// The base of the meld games, whose user's hand the user re-orders by dragging
// (CardAction_Swapable): the games say where a dragged card stays in its place and exchange it with its neighbour,
// and how a tap on a hand card acts in their phases.
#include <memory>

#include "engine/Math.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/seats/Player.h"

class SwapCardableGame : public Game {
  public:
    using Game::Game;

    // Which of the two hand orders the user's hand uses; the games' start steps set it, the sort button flips it.
    bool cardsort1 = false;

    // The local x range (from, to) within which the dragged hand card stays in its place.
    virtual engine::Vec2 getCardPosRange(const CardView& card) const = 0;
    // The hand cards beside the given one; none at the ends.
    virtual std::shared_ptr<CardView> getLeftSideCard(const CardView& card) const = 0;
    virtual std::shared_ptr<CardView> getRightSideCard(const CardView& card) const = 0;
    // Exchanges the two cards in the user's hand.
    virtual void swapThisPlayerCardOnHand(const CardView& card, const CardView& rightSidecard) = 0;

    // A lay-down phase: the user picks a whole meld, so a tap leaves the other selected cards selected.
    virtual bool giaidoanhabai() const { return false; }
    // A game's automatic choices (a meld round the tapped card, or the card to send): true when the tap was taken
    // for one of them, so that the card does not toggle.
    virtual bool autoSelectOnTap(CardView& card) { return false; }
};
