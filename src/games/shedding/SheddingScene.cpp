/*
 * The scene builds the turn buttons, deals the cards with their flights and keeps the user's hand
 * in place when the window changes. The model must hold the user's cards before startDealing runs,
 * because the deal makes one view for each of them and takes their number as the other seats'
 * count too. From then on a tap flips a card's selection and update compares the screen size frame
 * by frame.
 */
#include "games/shedding/SheddingScene.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "games/shedding/SheddingSeat.h"
#include "games/shedding/TienLenFunctions.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

void SheddingScene::initializeView() {
    GameScene::initializeView();
    if (controllerControl) TienLenFunctions::build(controllerControl->node());
}

void SheddingScene::initializeViewOfPlayers() {
    GameScene::initializeViewOfPlayers();
    // Needs the panel that initializeView built: without it initializeTienlenButtons returns early
    // and the buttons stay unbound.
    if (SheddingUser* me = game ? SheddingSeats::user(*game) : nullptr) me->initializeTienlenButtons();
}

void SheddingScene::update() {
    GameScene::update();
    const engine::Vec2 screen = engine::Engine::screenSize();
    // laidOutFor_ starts at zero, so the first frame only records the size and does not disturb
    // the hand.
    if (laidOutFor_.x > 0 && (screen.x != laidOutFor_.x || screen.y != laidOutFor_.y)) layoutHand();
    laidOutFor_ = screen;
}

void SheddingScene::layoutHand() {
    ThisPlayer* me = game ? game->thisPlayer.get() : nullptr;
    if (!me) return;
    const float scale = CardView::thisPlayerScale();
    const float y = thisPlayerCardInHandPosY();
    for (const auto& card : me->cards) {
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        // A deal flight or lift still running would carry the card on to its place in the old
        // layout, so it is stopped before the new place is set.
        engine::Tween::cancel(view);
        view.transform().setLocalScale({scale, scale, 1});
        view.transform().setLocalPosition(
            {me->getInHandCardsPos(*card), y + (card->isSelected() ? CardView::LIFT : 0), 0});
    }
}

void SheddingScene::startDealing() {
    GameScene::startDealing();
    if (!game || !cardLayer) return;
    std::vector<OtherPlayer*> others;
    game->forEachOther([&others](OtherPlayer& other) { others.push_back(&other); });
    for (OtherPlayer* other : others)
        if (engine::Node* stack = engine::Templates::instantiate(TransformCardBackWithNumber, cardLayer.get()))
            other->setCardTransform(*stack);
    ThisPlayer* me = game->thisPlayer.get();
    // Without a user's seat n is 0: the stacks are made, but no card flies and no count is set
    // here.
    const int n = me ? static_cast<int>(me->cards.size()) : 0;
    const auto w = static_cast<float>(CardView::WIDTH()), h = static_cast<float>(CardView::HEIGHT());
    const float scale = CardView::thisPlayerScale();
    const float y = thisPlayerCardInHandPosY();
    for (int i = 0; i < n; ++i) {
        // With 13 cards the last one has i = 12, leaves after 1.3 s and lands at 1.7 s.
        const float delay = DEAL_STEP * static_cast<float>(i) + DEAL_STEP;
        const auto& card = me->cards[static_cast<std::size_t>(i)];
        if (engine::Node* view = engine::Templates::instantiate(TransformCard, cardLayer.get())) {
            card->setRectTransform(*view);
            view->transform().setSize({w, h});
            view->transform().setLocalPosition({0, 0, 0});
            std::weak_ptr<CardView> held = card;
            engine::Ref<GameScene> owner = *this;
            // The action is stored in the card itself, so it holds the card weakly; a shared
            // pointer would keep the card alive through its own action.
            card->setTapAction([held, owner] {
                auto tapped = held.lock();
                if (!tapped) return;
                tapped->invertSelected();
                if (auto* scene = dynamic_cast<SheddingScene*>(owner.get())) scene->handCardTapped(*tapped);
            });
            const float x = me->getInHandCardsPos(*card);
            engine::Tween::scale(*view, {scale, scale, 1}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(delay);
            engine::Tween::moveLocal(*view, {x, y, 0}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(delay);
        }
        for (OtherPlayer* other : others) {
            dealFlightTo(*other, delay, DEAL_SECONDS);
            // Called at once for each i and not when the flight lands, so the last call in the
            // loop leaves the count at n.
            other->setCards(i + 1);
        }
    }
}

void SheddingScene::handSelectionChanged() {
    TienLenFunctions* panel = TienLenFunctions::of(this);
    if (!panel) return;
    auto table = Game::current();
    bool anySelected = false;
    if (table && table->thisPlayer)
        for (const auto& held : table->thisPlayer->cards) anySelected = anySelected || (held && held->isSelected());
    panel->showDeselect(anySelected);
}
