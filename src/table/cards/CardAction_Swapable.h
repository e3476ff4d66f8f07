#pragma once
// Re-ordering the user's hand by dragging a card sideways, at the tables that allow it: the card follows the
// pointer, keeping the point where it was grabbed under it, and each time it passes the threshold of its slot on one
// side it changes places with the neighbour there, which slides into the freed slot. The table says where the
// thresholds lie and exchanges the two cards in the hand (SwapCardableGame). One component per hand card, with a
// DragHandler for the drag's events (CardView::bindDragAndTap).
//
// A release over the card delivers its tap before the end of the drag: a drag that swapped cards clears
// `clickAction` so that its tap toggles nothing; the end of the drag sets it again, so a drag that swapped nothing
// ends as a tap.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "table/cards/CardView.h"

namespace engine {
struct PointerData;
}

class SwapCardableGame;
class ThisPlayer;

class CardAction_Swapable : public engine::Behaviour {
  public:
    static constexpr float SLIDE_SECONDS = 0.4f;
    static constexpr float SETTLE_SECONDS = 0.3f;
    // A selected card settles this much above the hand's baseline after a drag.
    static constexpr float SETTLE_LIFT = 20;

    // Pointer minus card position when the drag began, in the card's parent space.
    engine::Vec3 dis_input{};
    bool onMoving = false;
    // The local x thresholds of the card's slot: x the left one, y the right one.
    engine::Vec2 pos_range{};
    bool clickAction = true;
    std::shared_ptr<CardView> card;
    std::shared_ptr<CardView> leftSidecard, rightSidecard;
    std::weak_ptr<SwapCardableGame> game;

    std::shared_ptr<ThisPlayer> thisPlayer() const;

    void start() override;
    void moving(const engine::PointerData& pointer);
    void endMoving(const engine::PointerData& pointer);

    void updateSiblingIndex(int index);
    // Every hand card whose image is tinted back to white.
    void resetCardColor();
    // The index of the smallest distance (the first of equals), or -1 for none.
    static int getMinDistance(const std::vector<float>& distances);

  private:
    // The pointer in the space of the card's parent.
    engine::Vec3 pointerLocal(const engine::PointerData& pointer) const;
    void takeNeighbours(SwapCardableGame& table);
    void swapWith(SwapCardableGame& table, const std::shared_ptr<CardView>& neighbour);
};
