#pragma once
// What the betting tables (Poker, Lieng, 9K, Xi To) add to their models: the highest total bet of the hand, and
// where a seat's chip marker lies on the card layer. The seats read the first to offer the user's moves while
// another seat is on turn. Bets are amounts of gold: 64-bit.
#include "base/Gold.h"
#include "engine/Math.h"

class Player;

class IPokerGameLiked {
  public:
    virtual ~IPokerGameLiked() = default;
    virtual Gold::Amount maxTotalBetChipOfAPlayer() const = 0;
    virtual void setMaxTotalBetChipOfAPlayer(Gold::Amount value) = 0;
    virtual engine::Vec2 getViewPositionOfChipBetPlayer(const Player& player) const = 0;
};
