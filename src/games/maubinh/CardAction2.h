#pragma once
// Re-arranging the user's Mau Binh hand: a hand card is dragged (its centre follows the pointer) and released over
// another card's home area, and the two change places in the hand and in their homes; released elsewhere it goes
// back to its slot. The home area of a card is the quarter of its rectangle right of and below its home point
// (0 <= x - home.x <= W b / 2 and -H b / 2 <= y - home.y <= 0, b the Mau Binh hand scale): the first hand card, in
// hand order, whose area holds the dragged card is the one it would change places with, and is greyed while it is.
//
// One component per hand card (BinhCards::addEventTriggerBinh), with a DragHandler for the drag's events. Drags do
// nothing unless the table scene lets the hand move (GameScene::handCardsMovable: the Mau Binh scene). Every
// end of a drag re-arms all hand cards with fresh components, so the drawing order follows the hand order again.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
struct PointerData;
}

class CardView;

class CardAction2 : public engine::Behaviour {
  public:
    // `index` when the drag would change places with no card.
    static constexpr int NONE = 100;
    static constexpr float HOME_SECONDS = 0.1f;
    static constexpr float GREY = 160.0f / 255.0f;

    int index = NONE;
    int pos = 0;
    std::shared_ptr<CardView> card;
    engine::Vec3 mouseDown{};

    void start() override;
    void onMoving(const engine::PointerData& pointer);
    void endMoving(const engine::PointerData& pointer);
    void setBackColor();

  private:
    // The hand position of this component's card now (the hand's size when it is not in the hand).
    int handPosition() const;
};
