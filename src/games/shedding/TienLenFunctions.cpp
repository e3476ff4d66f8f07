#include "games/shedding/TienLenFunctions.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/Blinking2.h"
#include "table/model/Game.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

void show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->node().setActive(on);
}

}  // namespace

TienLenFunctions& TienLenFunctions::build(engine::Node& control) {
    if (engine::Node* made = control.findChild(NODE))
        if (auto* panel = made->get<TienLenFunctions>()) return *panel;
    // One row above the right half of the hand, clear of the lifted cards and of the right seat's name. Hidden
    // until the user's turn, the deselect button until a card is chosen. A button that points at the move to make
    // swaps its resting picture for its lit one (Blinking2).
    engine::Node& panel = ui::node(control, NODE, {.anchor = {1, 0}, .position = {-330, 248}, .size = {560, 60}});
    if (engine::Node* games = control.findChild("GamePanel")) panel.setSiblingIndex(games->siblingIndex());
    const Strings& t = *Strings::instance();
    auto button = [&panel](const char* name, float x, const std::string& sprite, const std::string& caption) {
        engine::Button& b = ui::button(panel, name, {.position = {x, 0}, .size = {172, 56}}, sprite, caption);
        auto& blinking = b.node().add<Blinking2>();
        blinking.s1 = sprite;
        blinking.s2 = sprite + "_hover";
        blinking.blinking = false;
        b.node().setActive(false);
    };
    button("function1", -188, "btn_red", t.gameplay_tienlen_drop_turn());
    button("function2", 0, "btn_blue", "Bỏ chọn");
    button("function3", 188, "btn_green", t.gameplay_dummy_btn_danh());
    auto& own = panel.add<TienLenFunctions>();
    panel.setActive(false);
    return own;
}

TienLenFunctions* TienLenFunctions::of(const GameScene* scene) {
    engine::Node* panel =
        scene && scene->controllerControl ? scene->controllerControl->node().findChild(NODE) : nullptr;
    return panel ? panel->get<TienLenFunctions>() : nullptr;
}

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
        if (blinking && image) image->setSprite(blinking->s1);
    }
}

float TienLenFunctions::rowY() {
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
    if (an_bo_chon) show(function2, false);
}

void TienLenFunctions::showDeselect(bool anySelected) {
    bindButtons();
    node().setActive(true);
    show(function2, anySelected);
}
