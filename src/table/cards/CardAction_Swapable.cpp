/*
 * Turns pointer events on a hand card into moves of the card and exchanges with its neighbours.
 * The first moving() of a drag records the grab offset, the current table and the card's
 * neighbours; later ones place the card and may swap it. endMoving() then slides a card that
 * swapped into its slot and restores the drawing order. `clickAction` carries the fact that a swap
 * happened from one to the other.
 */
#include "table/cards/CardAction_Swapable.h"

#include <fmt/format.h>

#include "base/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "table/GameScene.h"
#include "table/model/SwapCardableGame.h"
#include "table/seats/ThisPlayer.h"

// Null before the first drag, since `game` is filled only in moving(), and null once the table is
// gone.
std::shared_ptr<ThisPlayer> CardAction_Swapable::thisPlayer() const {
    auto table = game.lock();
    return table ? table->thisPlayer : nullptr;
}

void CardAction_Swapable::start() {
    onMoving = false;
    clickAction = true;
}

engine::Vec3 CardAction_Swapable::pointerLocal(const engine::PointerData& pointer) const {
    engine::Node* parent = node().parent();
    return parent ? parent->transform().screenToLocal(pointer.position)
                  : engine::Transform::screenToWorld(pointer.position);
}

void CardAction_Swapable::takeNeighbours(SwapCardableGame& table) {
    pos_range = table.getCardPosRange(*card);
    leftSidecard = table.getLeftSideCard(*card);
    rightSidecard = table.getRightSideCard(*card);
}

// Each event swaps at most once, so a quick drag across two slots needs two events to pass both.
void CardAction_Swapable::moving(const engine::PointerData& pointer) {
    if (!card) return;
    engine::Transform& view = node().transform();
    const engine::Vec3 at = pointerLocal(pointer);
    if (!onMoving) {
        onMoving = true;
        clickAction = true;
        // Grabbed at x 130 on a card at 100, the offset is 30; with the pointer at 180 the card is
        // put at 150.
        dis_input = at - view.localPosition();
        game = std::dynamic_pointer_cast<SwapCardableGame>(Game::current());
        if (auto table = game.lock()) takeNeighbours(*table);
        node().setAsLastSibling();
    }
    const engine::Vec3 position = at - dis_input;
    view.setLocalPosition({position.x, position.y, view.localPosition().z});
    auto table = game.lock();
    if (!table) return;
    const float x = view.localPosition().x;
    if (leftSidecard && x < pos_range.x)
        swapWith(*table, leftSidecard);
    else if (rightSidecard && x > pos_range.y)
        swapWith(*table, rightSidecard);
}

// `neighbour` refers to `leftSidecard` or `rightSidecard` itself, and takeNeighbours() overwrites
// those, so that call has to stay last. The hand is exchanged before the seat is asked where the
// neighbour belongs.
void CardAction_Swapable::swapWith(SwapCardableGame& table, const std::shared_ptr<CardView>& neighbour) {
    clickAction = false;
    table.swapThisPlayerCardOnHand(*card, *neighbour);
    auto seat = thisPlayer();
    if (seat && neighbour->rectTransform())
        engine::Tween::moveLocalX(*neighbour->rectTransform(), seat->getInHandCardsPos(*neighbour), SLIDE_SECONDS)
            .ease(engine::Ease::OutQuart);
    takeNeighbours(table);
}

void CardAction_Swapable::endMoving(const engine::PointerData&) {
    onMoving = false;
    Debug::LogWarning("endMoving");
    auto seat = thisPlayer();
    // Only a drag that swapped is settled here. The test has to come before `clickAction` is set
    // again below.
    if (!clickAction && card && seat) {
        const float y = GameScene::thisPlayerCardInHandPosY() + (card->isSelected() ? SETTLE_LIFT : 0);
        engine::Tween::moveLocalX(node(), seat->getInHandCardsPos(*card), SETTLE_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::moveLocalY(node(), y, SETTLE_SECONDS).ease(engine::Ease::OutQuart);
    }
    clickAction = true;
    // The drawing order follows the hand order again.
    if (seat)
        for (const auto& held : seat->cards)
            if (held && held->rectTransform()) held->rectTransform()->setAsLastSibling();
}

// A negative index is ignored; cast to std::size_t it would become a huge one.
void CardAction_Swapable::updateSiblingIndex(int index) {
    if (index >= 0) node().setSiblingIndex(static_cast<std::size_t>(index));
}

void CardAction_Swapable::resetCardColor() {
    auto seat = thisPlayer();
    if (!seat) return;
    // The red channel alone decides whether a card counts as tinted.
    for (const auto& held : seat->cards)
        if (held && held->image && held->image->colour().r < 1) held->image->setColour(engine::Colour::white());
}

int CardAction_Swapable::getMinDistance(const std::vector<float>& distances) {
    int index = -1;
    // The strict comparison keeps the earlier of equal distances: {5, 2, 2} gives 1.
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (index < 0 || distances[i] < distances[static_cast<std::size_t>(index)]) index = static_cast<int>(i);
    if (index >= 0) {
        Debug::Log(fmt::format("Distance min is {}", distances[static_cast<std::size_t>(index)]));
        Debug::Log(fmt::format("Index min is {}", index));
    }
    return index;
}
