/*
 * Ties a Chan card to its node and picture, and moves it out of or back into its place as it is
 * selected. The selected card is kept as a weak reference in the table's control panel, so it is
 * shared by the card views and does not keep a card alive.
 */
#include "table/cards/CardChanView.h"

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "table/GameScene.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"

namespace {

// Null when there is no game, no scene or no panel; the callers check for it.
GameSceneControl* control() {
    auto game = Game::current();
    GameScene* scene = game ? game->gameScene.get() : nullptr;
    return scene ? scene->controllerControl.get() : nullptr;
}

}  // namespace

void CardChanView::setRectTransform(engine::Node& view) {
    rectTransform_ = view;
    engine::Image* face = view.get<engine::Image>();
    image = face ? engine::Ref<engine::Image>(face) : engine::Ref<engine::Image>();
    if (face) face->setSprite(getSprite());
}

std::string CardChanView::getSprite() const {
    return Resource::getCardChanSprite(card.code);
}

std::shared_ptr<CardChanView> CardChanView::selectedCard() {
    GameSceneControl* panel = control();
    return panel ? panel->chanSelectedCard.lock() : nullptr;
}

// The offset is added to or taken from the present position. Calls must therefore alternate
// between true and false, with the same rotation at both, for the card to return to where it
// began.
void CardChanView::setSelected(bool selected) {
    card.isSelected = selected;
    GameSceneControl* panel = control();
    engine::Vec2 lift{};
    if (rectTransform_) {
        // The card's own turn about the screen's axis, 0..360.
        const CardChan::Offset v = CardChan::getSelectedVector(-rectTransform_->transform().localEulerAngles().z);
        lift = {static_cast<float>(v.x), static_cast<float>(v.y)};
    }
    if (selected) {
        if (rectTransform_)
            rectTransform_->transform().setAnchoredPosition(rectTransform_->transform().anchoredPosition() + lift);
        if (panel) panel->chanSelectedCard = weak_from_this();
    } else {
        // The slot is cleared only if it still holds this card, so deselecting an old card after a
        // new one was selected leaves the new one in place.
        if (panel && panel->chanSelectedCard.lock().get() == this) panel->chanSelectedCard.reset();
        if (rectTransform_)
            rectTransform_->transform().setAnchoredPosition(rectTransform_->transform().anchoredPosition() - lift);
    }
}
