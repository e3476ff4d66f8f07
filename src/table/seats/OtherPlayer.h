#pragma once
// Every seat but the user's. The least form the seat issue replaces: the face-down stack and its card views, the
// floating gold label, and the clean-ups the table model asks of it.
#include <vector>

#include "table/seats/Player.h"

class OtherPlayer : public Player {
  public:
    using Player::Player;

    // The face-down stack with its count, the views of the hand cards, and how many the seat holds.
    engine::Ref<engine::Node> cardTransform;
    std::vector<engine::Ref<engine::Node>> cardsInHandList;
    int cardsInHand = 0;
    // The hand shown at the last finish.
    std::vector<engine::Ref<engine::Node>> finishCards;
    // The floating gold label of a credit.
    engine::Ref<engine::Node> goldLabel;

    // The seat's views outside its own view (the floating gold label) go.
    void removeAllComponentsView();
    void removeFinishCards();
    void clearCardInHand_Binh();
    // The face-down stack, its card views and count.
    void clearHand();

    void nhanAGtuServer(int amount) override;
};
