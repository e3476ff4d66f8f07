#pragma once
// The table scene of Tien Len and Sam: the user's turn buttons (TienLenFunctions), made with the view and bound
// when the seat views are made, and the deal. The deal gives every other seat its face-down stack at once, then
// flies the user's cards one by one from the middle of the table to their slots in the hand (card i leaves
// 0.1 i + 0.1 s after the start and takes 0.4 s, growing to the hand's scale), with one card flying from the middle
// to each other seat's stack alongside it.
#include <memory>

#include "table/GameScene.h"

class CardView;

class SheddingScene : public GameScene {
  public:
    static constexpr float DEAL_STEP = 0.1f;
    static constexpr float DEAL_SECONDS = 0.4f;

    void initializeView() override;
    void initializeViewOfPlayers() override;
    void startDealing() override;
    // A window resized mid-hand: the user's hand is laid out again for the new shape (its baseline follows the
    // screen's height), at once, the chosen cards still lifted.
    void update() override;
    void layoutHand();
    // The deselect button shows exactly while a card of the user's hand is selected.
    void handSelectionChanged() override;

  protected:
    // What a tap on one of the user's dealt cards does besides selecting it.
    virtual void handCardTapped(CardView& card) {}

  private:
    engine::Vec2 laidOutFor_{};
};
