/*
 * Runs the row of three turn buttons: function1 and function3 are switched on and off together for
 * the turn, while function2 follows whether a card of the user's hand is selected. The operations
 * bind the buttons before touching them, since they can run before awake. Hiding works on the
 * single buttons, not on the panel, and update keeps the row above the hand.
 */
#include "table/control/family/TienLenFunctions.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/decor/Blinking2.h"
#include "table/model/Game.h"
#include "table/seats/ThisPlayer.h"

namespace {

void show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->node().setActive(on);
}

}  // namespace

void TienLenFunctions::awake() {
    bindButtons();
}

void TienLenFunctions::bindButtons() {
    // The panel starts hidden, and its awake waits for the first showing: the operations bind as well.
    if (bound_) return;
    bound_ = true;
    function1 = bind<engine::Button>("function1");
    function2 = bind<engine::Button>("function2");
    function3 = bind<engine::Button>("function3");
}

void TienLenFunctions::start() {
    for (const auto* button : {&function1, &function2, &function3}) {
        if (!*button) continue;
        engine::Node& n = (*button)->node();
        auto* blinking = n.get<Blinking2>();
        auto* image = n.get<engine::Image>();
        // The button opens on the first blink sprite, ahead of any swap; without either component
        // it keeps its picture.
        if (blinking && image) image->setSprite(blinking->s1);
    }
}

float TienLenFunctions::rowY() {
    // The hand's y counts from the screen's centre, so half the height turns it into a distance
    // from the bottom: a hand at -262 on a 720 high screen lies 360 - 262 = 98 up.
    const float fromBottom = engine::Engine::screenSize().y / 2 + GameScene::thisPlayerCardInHandPosY();
    const float liftedTop = fromBottom + CardView::HEIGHT() * CardView::thisPlayerScale() / 2 + CardView::LIFT;
    return liftedTop + HAND_GAP + ROW_HEIGHT / 2;
}

void TienLenFunctions::update() {
    engine::Transform& t = node().transform();
    const float y = rowY();
    if (t.anchoredPosition().y != y) t.setAnchoredPosition({t.anchoredPosition().x, y});
}

void TienLenFunctions::showTienLenFuntionsOnTurn(int) {
    bindButtons();
    node().setActive(true);
    update();  // placed for this screen before its first frame
    show(function1, true);
    show(function3, true);
    bool anySelected = false;
    if (auto game = Game::current(); game && game->thisPlayer)
        for (const auto& card : game->thisPlayer->cards) anySelected = anySelected || (card && card->isSelected());
    show(function2, anySelected);
}

void TienLenFunctions::hideTienLenOnTurnFuntions(bool an_bo_chon) {
    bindButtons();
    show(function1, false);
    show(function3, false);
    // With an_bo_chon false, function2 stays as it is, so it can outlast the turn while cards are
    // still selected.
    if (an_bo_chon) show(function2, false);
}

void TienLenFunctions::showDeselect(bool anySelected) {
    bindButtons();
    node().setActive(true);
    show(function2, anySelected);
}
