/*
 * Ties a card's data to the node that shows it and picks the face from the card's code. The choice
 * is shared state kept in the current table's Chan panel: setSelected writes it, selectedCard
 * reads it. A card has to be owned by a shared_ptr before it is chosen, or the panel gets an empty
 * reference.
 */
#include "games/chan/CardChanView.h"

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/GameSceneChan.h"
#include "table/model/Game.h"

namespace {

// The action panel of the current table, when it is a Chan table.
ChanFunction* control() {
    auto game = Game::current();
    auto* scene = game ? dynamic_cast<GameSceneChan*>(game->gameScene.get()) : nullptr;
    return scene ? scene->panel() : nullptr;
}

}  // namespace

void CardChanView::setRectTransform(engine::Node& view) {
    rectTransform_ = view;
    engine::Image* face = view.get<engine::Image>();
    image = face ? engine::Ref<engine::Image>(face) : engine::Ref<engine::Image>();
    if (face) face->setSprite(getSprite());
}

std::string CardChanView::getSprite() const {
    return spriteOf(card.code);
}

std::string CardChanView::spriteOf(int code) {
    if (CardChan::pictureIndex(code) < 1) return BACK;
    return CardChan::decode(code).getResourceName();
}

std::shared_ptr<CardChanView> CardChanView::selectedCard() {
    ChanFunction* panel = control();
    return panel ? panel->chosen.lock() : nullptr;
}

void CardChanView::setSelected(bool selected) {
    card.isSelected = selected;
    ChanFunction* panel = control();
    engine::Vec2 lift{};
    if (rectTransform_) {
        // The card's own turn about the screen's axis, 0..360.
        const CardChan::Offset v = CardChan::getSelectedVector(-rectTransform_->transform().localEulerAngles().z);
        lift = {static_cast<float>(v.x), static_cast<float>(v.y)};
    }
    if (selected) {
        if (rectTransform_)
            rectTransform_->transform().setAnchoredPosition(rectTransform_->transform().anchoredPosition() + lift);
        if (panel) panel->chosen = weak_from_this();
    } else {
        // Only the card the panel holds clears the choice, so dropping an older card leaves a
        // newer choice in place.
        if (panel && panel->chosen.lock().get() == this) panel->chosen.reset();
        // Takes off the lift for the rotation the card has now, so it returns to its old place
        // only if it was not turned since.
        if (rectTransform_)
            rectTransform_->transform().setAnchoredPosition(rectTransform_->transform().anchoredPosition() - lift);
    }
}
