#pragma once
// The user's own seat. The least form the seat issue replaces: its hand as a list of cards, its place while a hand
// runs and the ready timer after a hand.
#include <vector>

#include "table/seats/Player.h"

class ThisPlayer : public Player {
  public:
    using Player::Player;

    std::vector<Card> cards;

    bool isThisPlayer() const override { return true; }
    // Where the seat stands while a hand runs (its bottom place; the games move it beside their hand).
    virtual void setOnPlayingPosition();
    // The ring on the seat runs down while the user may still press ready.
    virtual void countDownReady(float seconds);
};
