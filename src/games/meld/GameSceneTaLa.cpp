/*
 * Puts the Ta La table on the screen and carries the user's presses back to the seat. The model
 * fills the user's hand first; startDealing then gives those cards their nodes, sets the model's
 * stock count and builds the pile from it. From there the model calls in through TaLaTableView to
 * rewrite or hide the pile, place or clear the eat marks and switch the turn buttons. A tap on the
 * pile or OK in the lay dialog goes the other way, through the user's MeldUser, which sends the
 * request.
 */
#include "games/meld/GameSceneTaLa.h"

#include <string>

#include "app/dialogs/DialogInfo.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/GameTaLa.h"
#include "games/meld/MeldSeat.h"
#include "games/meld/MeldTaps.h"
#include "games/meld/TalaCardHighLighting.h"
#include "games/meld/TalaFunction.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

void GameSceneTaLa::start() {
    GameScene::start();
    Debug::Log("GameSceneTaLa onStart");
}

void GameSceneTaLa::initializeView() {
    GameScene::initializeView();
    // The leave button keeps the common leave request alone: one press, one request.
    if (!controllerControl) return;
    engine::Node& control = controllerControl->node();
    // A panel already under the control layer is reused, so running this again does not build a
    // second set of buttons.
    engine::Node* panel = control.findChild(TalaFunction::NODE);
    if (!panel) panel = &TalaFunction::build(control).node();
    talaPanel = *panel;
}

void GameSceneTaLa::initializeViewOfPlayers() {
    GameScene::initializeViewOfPlayers();
    if (MeldUser* me = game ? MeldSeats::user(*game) : nullptr) me->initializeTaLaButtons();
}

std::shared_ptr<GameTaLa> GameSceneTaLa::tala() const {
    return std::dynamic_pointer_cast<GameTaLa>(game);
}

// Null until initializeView has found or built the panel, so callers test the result before using
// it.
TalaFunction* GameSceneTaLa::talaFunction() const {
    return talaPanel ? talaPanel->get<TalaFunction>() : nullptr;
}

// Relies on GameTaLa::startGame having filled and sorted thisPlayer->cards: the cards come here
// without nodes, and each one's place in the list decides when it leaves.
void GameSceneTaLa::startDealing() {
    GameScene::startDealing();
    auto table = tala();
    if (!table || !cardLayer) return;
    const auto w = static_cast<float>(CardView::WIDTH()), h = static_cast<float>(CardView::HEIGHT());
    table->forEachOther([&](OtherPlayer& other) {
        if (engine::Node* stack = engine::Templates::instantiate(TransformCard, cardLayer.get())) {
            stack->transform().setSize({w, h});
            other.setCardTransform(*stack);
        }
    });
    ThisPlayer* me = table->thisPlayer.get();
    const int n = me ? static_cast<int>(me->cards.size()) : 0;
    const float scale = CardView::thisPlayerScale();
    const float y = thisPlayerCardInHandPosY();
    for (int i = 0; i < n; ++i) {
        // Card 0 leaves at 0.1 s; the tenth card (i = 9) leaves at 1.0 s and lands at 1.4 s.
        const float delay = DEAL_STEP * static_cast<float>(i) + DEAL_STEP;
        const auto& card = me->cards[static_cast<std::size_t>(i)];
        if (engine::Node* view = engine::Templates::instantiate(TransformCard, cardLayer.get())) {
            card->setRectTransform(*view);
            view->transform().setSize({w, h});
            view->transform().setLocalPosition({0, 0, 0});
            MeldTaps::addEventTriggerTaLa(*card);
            const float x = me->getInHandCardsPos(*card);
            engine::Tween::scale(*view, {scale, scale, 1}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(delay);
            engine::Tween::moveLocal(*view, {x, y, 0}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(delay);
        }
        table->forEachOther([&](OtherPlayer& other) {
            dealFlightTo(other, delay, DEAL_SECONDS);
            other.setCards(i + 1);
        });
    }
    // The model's count is set before the pile is made, because showBobai is handed table->sobai.
    // Four seats give 4 x 4 - 1 = 15.
    table->setStock(GameTaLa::STOCK_PER_SEAT * static_cast<int>(table->players.size()) - 1);
    showBobai(true, table->sobai);
    showTaLaFuntionsOnTurn(1);
}

// Hiding only deactivates the node, and bobai keeps pointing at it. Showing makes a fresh node and
// points bobai to it, so later writeStock calls reach the new pile.
void GameSceneTaLa::showBobai(bool show, int sobai) {
    if (!show) {
        if (bobai) bobai->setActive(false);
        return;
    }
    if (!cardLayer) return;
    engine::Node* pile = engine::Templates::instantiate(TransformCardBackWithNumber, cardLayer.get());
    if (!pile) return;
    bobai = *pile;
    pile->transform().setSize({static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
    pile->transform().setLocalPosition({0, 0, 0});
    auto* tap = pile->get<engine::Button>();
    if (!tap) tap = &pile->add<engine::Button>();
    // Listeners the template's button may already carry are dropped, so that one tap asks for one
    // card.
    tap->removeAllListeners();
    // The tap may come long after this call, so the scene is held by a Ref and tested, and the
    // game and the user's seat are looked up at the moment of the tap.
    engine::Ref<GameScene> owner = *this;
    tap->own(tap->onClick([owner] {
        if (MeldUser* me = owner && owner->game ? MeldSeats::user(*owner->game) : nullptr) me->send_bocbaitala();
    }));
    if (sobai != 0) writeStock(sobai);
}

void GameSceneTaLa::writeStock(int sobai) {
    if (!bobai) return;
    engine::Node* label = bobai->findChild("Text");
    if (auto* text = label ? label->get<engine::Text>() : nullptr) text->setText(std::to_string(sobai));
    Debug::Log("so bai: " + std::to_string(sobai));
}

// Gives an empty Ref when there is no card layer or the template yields no node; removeEatMarks
// tests for that. The mark holds 1.5 times its size for 0.4 s, then shrinks for 0.4 s, so it is at
// rest 0.8 s after it appears.
engine::Ref<engine::Node> GameSceneTaLa::makeMark(engine::Vec2 at) {
    engine::Node* mark = cardLayer ? engine::Templates::instantiate(selectCard, cardLayer.get()) : nullptr;
    if (!mark) return {};
    if (!mark->get<TalaCardHighLighting>()) mark->add<TalaCardHighLighting>();
    mark->transform().setLocalPosition({at.x, at.y + MARK_RISE, 0});
    mark->transform().setLocalScale({MARK_START_SCALE, MARK_START_SCALE, 1});
    engine::Tween::scale(*mark, {1, 1, 1}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(MARK_DELAY);
    return *mark;
}

// Old marks go first, since overwriting the two Refs would leave their nodes on the table. {0, 0}
// is the place showBobai gives the pile, so that mark ends at (0, 50); `discard` must be in the
// card layer's coordinates too.
void GameSceneTaLa::showEatMarks(engine::Vec2 discard) {
    removeEatMarks();
    selectedCardArrow1 = makeMark({0, 0});
    selectedCardArrow2 = makeMark(discard);
}

void GameSceneTaLa::removeEatMarks() {
    // Goes through the addresses of the two members so that the assignment empties the members
    // themselves; a second call then finds nothing to destroy.
    for (auto* mark : {&selectedCardArrow1, &selectedCardArrow2}) {
        if (*mark) (*mark)->destroy();
        *mark = {};
    }
}

void GameSceneTaLa::showTaLaFuntionsOnTurn(int type) {
    if (TalaFunction* panel = talaFunction()) panel->showTaLaFuntionsOnTurn(type);
}

void GameSceneTaLa::hideTaLaOnTurnFuntions(bool onFinish) {
    if (TalaFunction* panel = talaFunction()) panel->hideTaLaOnTurnFuntions(onFinish);
}

void GameSceneTaLa::showHabaitudong() {
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = AUTO_LAY_QUESTION;
    engine::Ref<GameScene> owner = *this;
    info.ePositive = [owner] {
        MeldUser* me = owner && owner->game ? MeldSeats::user(*owner->game) : nullptr;
        if (!me) return;
        me->send_habaitudong();
        Debug::Log("da gui ha tu dong");
    };
    showDialog(info);
    // The scene is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while a lambda's captures die with the temporary lambda, before the wait is over.
    // The scene may be gone after the wait, hence the test.
    startRoutine([](engine::Ref<GameScene> scene) -> engine::Routine {
        co_await engine::seconds(AUTO_LAY_DIALOG_SECONDS);
        if (scene) scene->dismissDialog();
    }(owner));
}
