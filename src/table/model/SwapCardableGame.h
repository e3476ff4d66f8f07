#pragma once
// The base of the two meld games (Ta La and Dummy), whose user's hand the user re-orders by dragging: the games
// say where a dragged card stays in its place and exchange it with its neighbour.
#include "engine/Math.h"
#include "table/model/Game.h"
#include "table/rules/Card.h"

class SwapCardableGame : public Game {
  public:
    using Game::Game;

    // Which of the two hand orders the user's hand uses; the games' start steps set it, the sort button flips it.
    bool cardsort1 = false;

    // The x range (from, to) within which the dragged hand card stays in its place.
    virtual engine::Vec2 getCardPosRange(const Card& card) const = 0;
    // The hand cards beside the given one; none at the ends.
    virtual const Card* getLeftSideCard(const Card& card) const = 0;
    virtual const Card* getRightSideCard(const Card& card) const = 0;
    // Exchanges the two cards in the user's hand.
    virtual void swapThisPlayerCardOnHand(const Card& card, const Card& rightSidecard) = 0;
};
