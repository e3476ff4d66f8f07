/*
 * Gives a card of the user's hand its drag and its tap, each tap acting on the table that the
 * binding passes in, and takes them off again.
 */
#include "games/meld/MeldTaps.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "table/cards/CardView.h"
#include "table/model/SwapCardableGame.h"
#include "table/seats/ThisPlayer.h"

namespace MeldTaps {

void addEventTriggerTaLa(CardView& card) {
    card.bindDragAndTap(false, [](CardView& tapped, SwapCardableGame& game) {
        // One card at a time, but for the lay-down, where the user picks a whole meld.
        if (!game.giaidoanhabai() && game.thisPlayer)
            for (const auto& other : CardList(game.thisPlayer->cards))
                if (other && other.get() != &tapped && other->isSelected()) other->invertSelected();
        // The loop above leaves the tapped card out, so one that is already raised goes down here
        // instead of being flipped twice.
        tapped.invertSelected();
    });
}

void addEventTriggerDummy(CardView& card) {
    card.bindDragAndTap(true, [](CardView& tapped, SwapCardableGame& game) {
        if (!game.autoSelectOnTap(tapped)) tapped.invertSelected();
    });
}

void removeEventTriggerTaLa(CardView& card) {
    if (!card.rectTransform()) return;
    for (auto* tap : card.rectTransform()->getAll<engine::Button>()) tap->destroy();
    card.removeDrag();
}

void removeEventTriggerDummy(CardView& card) {
    card.removeDrag();
}

}  // namespace MeldTaps
