/*
 * Lets the user drag one hand card onto another to swap them. onMoving moves the card and has
 * setBackColor choose the target; endMoving then acts on the pos and index left by the last move.
 * After a drop the hand's cards are armed again, so the next drag starts from fresh state.
 */
#include "games/maubinh/CardAction2.h"

#include "app/GameApplication.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "games/maubinh/BinhCards.h"
#include "games/maubinh/BinhSeat.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"

namespace {

std::shared_ptr<BinhUser> handOwner() {
    // The returned pointer shares ownership with game->thisPlayer but points at its BinhUser, so
    // the seat stays alive while a caller holds it.
    auto game = Game::current();
    BinhUser* user = game ? BinhSeats::user(*game) : nullptr;
    return user ? std::shared_ptr<BinhUser>(game->thisPlayer, user) : nullptr;
}

void whitenHand(const ThisPlayer& seat) {
    for (const auto& held : seat.cards)
        if (held && held->image) held->image->setColour(engine::Colour::white());
}

}  // namespace

int CardAction2::handPosition() const {
    auto seat = handOwner();
    if (!seat) return 0;
    // Compares pointers, not card values, so it finds this very card object.
    for (std::size_t i = 0; i < seat->cards.size(); ++i)
        if (seat->cards[i] == card) return static_cast<int>(i);
    return static_cast<int>(seat->cards.size());
}

void CardAction2::start() {
    pos = handPosition();
}

void CardAction2::onMoving(const engine::PointerData& pointer) {
    GameScene* table = GameApplication::gameScene();
    if (!table || !table->handCardsMovable() || !card) return;
    // Looked up again on each move, so endMoving uses the slot the card holds now, not the one
    // from start().
    pos = handPosition();
    engine::Node* parent = node().parent();
    mouseDown = parent ? parent->transform().screenToLocal(pointer.position)
                       : engine::Transform::screenToWorld(pointer.position);
    engine::Transform& view = node().transform();
    view.setLocalPosition({mouseDown.x, mouseDown.y, view.localPosition().z});
    // Draws the dragged card above its siblings.
    node().setAsLastSibling();
    setBackColor();
}

void CardAction2::setBackColor() {
    auto seat = handOwner();
    if (!seat) return;
    // Clearing the old grey first leaves at most one card marked.
    whitenHand(*seat);
    const engine::Vec2 at = node().transform().anchoredPosition();
    const float b = CardView::thisPlayerScaleBinh;
    const float right = static_cast<float>(CardView::WIDTH()) * b * 0.5f;
    const float below = static_cast<float>(CardView::HEIGHT()) * b * 0.5f;
    index = NONE;
    for (std::size_t i = 0; i < seat->cards.size(); ++i) {
        const auto& held = seat->cards[i];
        if (!held) continue;
        // The dragged card is not skipped: over its own home area, index equals pos. With y
        // growing upwards, a point 10 right and 10 below a home gives dx = 10, dy = -10 and can
        // match; 10 above cannot.
        const float dx = at.x - held->orgPos.x, dy = at.y - held->orgPos.y;
        if (dx < 0 || dx > right || dy < -below || dy > 0) continue;
        index = static_cast<int>(i);
        if (held->image) held->image->setColour(engine::Colour(GREY, GREY, GREY, 1));
        break;
    }
}

void CardAction2::endMoving(const engine::PointerData&) {
    auto seat = handOwner();
    if (!seat) return;
    if (index == NONE) {
        // No target, so the card slides back to the slot at pos.
        const engine::Vec3 home = seat->getInHandCardsPosBinh(pos);
        engine::Tween::moveLocal(node(), {home.x, home.y, 0}, HOME_SECONDS);
    } else {
        BinhCards::swapCardPos_Binh(pos, index);
        if (GameScene* table = GameApplication::gameScene()) table->handRearranged();
    }
    whitenHand(*seat);
    // Fresh components for every card (this one included: it goes at the end of the frame).
    for (const auto& held : CardList(seat->cards)) {
        if (!held || !held->rectTransform()) continue;
        BinhCards::addEventTriggerBinh(*held);
        // Going last in hand order leaves the final card on top.
        held->rectTransform()->setAsLastSibling();
    }
}
