#include "table/seats/OtherPlayer.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "table/model/Gold.h"
#include "table/seats/CharacterScript.h"

namespace {

void destroyAll(std::vector<engine::Ref<engine::Node>>& views) {
    for (auto& view : views)
        if (view) view->destroy();
    views.clear();
}

}  // namespace

void OtherPlayer::removeAllComponentsView() {
    if (goldLabel) goldLabel->destroy();
    goldLabel.reset();
}

void OtherPlayer::removeFinishCards() {
    destroyAll(finishCards);
}

void OtherPlayer::clearCardInHand_Binh() {
    destroyAll(cardsInHandList);
}

void OtherPlayer::clearHand() {
    if (cardTransform) cardTransform->destroy();
    cardTransform.reset();
    destroyAll(cardsInHandList);
    cardsInHand = 0;
}

void OtherPlayer::nhanAGtuServer(int amount) {
    ag = Gold::sum(ag, amount);
    updateView();
    if (viewControl) goldLabel = viewControl->showGoldChange(amount);
}
