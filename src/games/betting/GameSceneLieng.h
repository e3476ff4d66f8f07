#pragma once
// The Lieng and 9K table scenes: the deal lays every seat's cards in a fan, the user's face up inside the user's
// seat (0.42 W x 1.66 apart about the seat's card point), the others' face down on the card layer at 0.66 of
// their size; card i of seat j leaves (j + n i) x 0.1 s after the start (n seats) and flies 0.6 s. 9K adds the
// third card ("bc") to every seat still in the hand and lays the fans out again for it.
#include "games/betting/BettingScene.h"

class CardView;
class OtherPlayer;

class GameSceneLieng : public BettingScene {
  public:
    static constexpr engine::Vec2 DEAL_FROM{0, 200};
    static constexpr float DEAL_SECONDS = 0.6f;
    static constexpr float DEAL_STEP = 0.1f;
    static constexpr float MARGIN = 0.42f;
    static constexpr float OWN_SCALE = 1.66f;
    static constexpr float OTHER_SCALE = 0.66f;

    void startDealing() override;

  protected:
    // The user's card view: inside the seat, at a table point expressed in the seat's frame.
    void dealOwnCard(CardView& card, engine::Vec2 target, float delay, std::size_t siblingIndex);
    // Another seat's face-down card view on the card layer.
    engine::Node* dealBack(OtherPlayer& seat, engine::Vec2 target, float delay);
};

// 9K's own look: its room (`bg_thailand`) with the table in two halves of `table_9k` meeting in the middle, the
// table's name in the middle of it, and the dealer behind the table, who deals at every opening deal.
class GameScene9K : public GameSceneLieng {
  public:
    static constexpr engine::Vec2 HALF_TABLE{529, 560};
    static constexpr engine::Vec2 NAME_AT{0, 15};

    void initializeView() override;
    void startDealing() override;
    // The third card: the user's `code` when the user is still in the hand, a face-down card for every other
    // seat still in it; then every fan is laid out for one card more.
    void deal9KCards(int code);
};
