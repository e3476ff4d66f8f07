#pragma once
// The Poker table scene: the deal (the user's two cards rise from the table into the seat, fanned and tilted;
// every other seat's two cards fly face down, tilted, to its card spot), the board cards dealt street by street
// along the centre line (places at x = -3W, -1.5W, 0, 1.5W, 3W at 1.5 times their size), and the banners: the
// turn request above the board, clear of it and of the pot, the best hand over it.
#include <vector>

#include "games/betting/BettingScene.h"
#include "table/cards/CardView.h"

class GameScenePoker : public BettingScene {
  public:
    static constexpr engine::Vec2 DEAL_FROM{0, 190};
    static constexpr float DEAL_SECONDS = 0.6f;
    static constexpr float BOARD_SCALE = 1.5f;

    void startDealing() override;
    // `codes` holds every board card so far: only those past the ones on the table are made.
    void dealCommunityCards(const JSONNode& codes);
    // The board's views go; the list is emptied at the next deal.
    void removeCommunityCards();

    CardList communityCards;

  protected:
    // Between the board's top and the top seats' cards, above the pot.
    engine::Vec2 turnRequestAt() const override { return {0, 139}; }
    engine::Vec2 bestHandAt() const override { return {0, -30}; }
};
