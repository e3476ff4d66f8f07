/*
 * Puts the drag on the user's hand cards and carries out the exchange it leads to. A drag passes
 * from the view's DragHandler to its CardAction2, and swapCardPos_Binh changes the hand of the
 * current game's user and sends both views to their new homes.
 */
#include "games/maubinh/BinhCards.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/DragHandler.h"
#include "games/maubinh/CardAction2.h"
#include "table/cards/CardAction_Swapable.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/seats/ThisPlayer.h"

namespace {

void removeBinhDrag(engine::Node& view) {
    for (auto* action : view.getAll<CardAction2>()) action->destroy();
    for (auto* swapable : view.getAll<CardAction_Swapable>()) swapable->destroy();
    for (auto* events : view.getAll<engine::DragHandler>()) events->destroy();
}

}  // namespace

void BinhCards::addEventTriggerBinh(CardView& card) {
    if (!card.rectTransform()) return;
    engine::Node& view = *card.rectTransform();
    // Clearing the old parts first keeps a second call from stacking handlers, which would answer
    // one drag twice.
    removeBinhDrag(view);
    // A drag only: the card's tap does nothing at this table.
    card.removeTapListeners();
    auto& action = view.add<CardAction2>();
    action.card = card.shared_from_this();
    auto& events = view.add<engine::DragHandler>();
    // The action owns both subscriptions, so they end with it, and the handlers reach it through a
    // reference they check first.
    engine::Ref<CardAction2> target = action;
    action.own(events.onDrag([target](const engine::PointerData& p) {
        if (target) target->onMoving(p);
    }));
    action.own(events.onEndDrag([target](const engine::PointerData& p) {
        if (target) target->endMoving(p);
    }));
}

void BinhCards::removeEventTriggerBinh(CardView& card) {
    if (!card.rectTransform()) return;
    removeBinhDrag(*card.rectTransform());
    for (auto* tap : card.rectTransform()->getAll<engine::Button>()) tap->destroy();
}

bool BinhCards::checkCards_Binh() {
    auto game = Game::current();
    return game && game->thisPlayer && !game->thisPlayer->cards.empty();
}

bool BinhCards::swapCardPos_Binh(int index1, int index2) {
    auto game = Game::current();
    if (!game || !game->thisPlayer) return false;
    CardList& hand = game->thisPlayer->cards;
    const auto n = static_cast<int>(hand.size());
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n) return false;
    auto& a = hand[static_cast<std::size_t>(index1)];
    auto& b = hand[static_cast<std::size_t>(index2)];
    if (!a || !b) return false;
    std::swap(a, b);
    // After the first swap each slot holds the other card, which still carries its old home. With
    // home A at slot 0 and B at slot 4, the card now in slot 0 has B until this line gives it A,
    // so homes stay with their slots.
    std::swap(a->orgPos, b->orgPos);
    for (const auto& card : {a, b})
        if (card->rectTransform())
            engine::Tween::moveLocal(*card->rectTransform(), {card->orgPos.x, card->orgPos.y, 0},
                                     CardAction2::HOME_SECONDS);
    return true;
}
