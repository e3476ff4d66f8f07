/*
 * Finds the Chan panel's parts by path, shows the buttons that fit the turn and sends the table
 * message for each press. awake has to run before start, which wires the buttons awake found. Two
 * pieces of state decide what a press sends: the chosen card, set by CardChanView and read by an
 * and danh, and the held chíu offer, which chiu sends back and huyChiu drops.
 */
#include "games/chan/ChanFunction.h"

#include "app/DeclaredSend.h"
#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanSends.h"
#include "games/chan/GameSceneChan.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/model/Game.h"

void ChanFunction::awake() {
    engine::Node& root = node();
    // A missing button is logged and left as an empty reference, which the code below checks
    // before use, so only that button's action is lost.
    auto button = [&root](const char* path) {
        engine::Node* n = root.findChild(path);
        engine::Button* b = n ? n->get<engine::Button>() : nullptr;
        if (!b) Debug::LogError(std::string("ChanFunction: no button ") + path);
        return b ? engine::Ref<engine::Button>(b) : engine::Ref<engine::Button>();
    };
    auto child = [&root](const char* path) {
        engine::Node* n = root.findChild(path);
        return n ? engine::Ref<engine::Node>(n) : engine::Ref<engine::Node>();
    };
    dealingPanel = child("dealingPanel");
    btnBoc = button("btnBoc");
    btnAn = button("btnAn");
    btnDanh = button("btnDanh");
    btnDuoi = button("btnDuoi");
    btnChiu = button("btnChiu");
    btnHuyChiu = button("btnHuyChiu");
    xuongu_panel = child("xuongu_panel");
    cuoc_content = child("xuongu_panel/cuoc_content");
    btntdxuong = button("xuongu_panel/btntdxuong");
    btnxuong = button("xuongu_panel/btnxuong");
    xuongu_dialog = child("xuongu_dialog");
    if (engine::Node* text = root.findChild("xuongu_dialog/tvcuoc")) tvcuoc = text->get<engine::Text>();
}

void ChanFunction::start() {
    // Wired once; the declaration buttons get their actions when the panel opens.
    const std::pair<engine::Ref<engine::Button>*, void (ChanFunction::*)()> actions[] = {
        {&btnBoc, &ChanFunction::boc},   {&btnAn, &ChanFunction::an},     {&btnDanh, &ChanFunction::danh},
        {&btnDuoi, &ChanFunction::duoi}, {&btnChiu, &ChanFunction::chiu}, {&btnHuyChiu, &ChanFunction::huyChiu}};
    // The action is captured by value because the array it comes from is gone once start returns.
    for (const auto& [button, action] : actions)
        if (*button) clicks_.push_back((*button)->onClick([this, act = action] { (this->*act)(); }));
}

ChanFunction* ChanFunction::current() {
    auto* scene = dynamic_cast<GameSceneChan*>(GameApplication::gameScene());
    return scene ? scene->panel() : nullptr;
}

// A button that is active itself but sits under a hidden parent counts as not shown.
bool ChanFunction::shown(const engine::Ref<engine::Button>& button) {
    return button && button->node().activeInHierarchy();
}

void ChanFunction::showChanFuntionsOnTurn(int type) {
    // All six are reset first, so nothing shown or disabled for the last turn carries over into
    // this one.
    for (auto* button : {&btnBoc, &btnAn, &btnDanh, &btnDuoi, &btnChiu, &btnHuyChiu})
        if (*button) {
            (*button)->node().setActive(false);
            (*button)->setInteractable(true);
        }
    auto game = Game::current();
    // Checked after the reset, so a watching user also loses buttons that were still up.
    if (game && game->state() == Game::State::VIEWING) return;
    node().setActive(true);
    auto show = [](const engine::Ref<engine::Button>& button) {
        if (button) button->node().setActive(true);
    };
    switch (type) {
        case 1:
            show(btnBoc);
            show(btnAn);
            break;
        case 2:
            show(btnDanh);
            break;
        case 3:
            show(btnAn);
            show(btnDuoi);
            break;
        case 4:
            show(btnChiu);
            show(btnHuyChiu);
            break;
        default:
            break;
    }
}

void ChanFunction::hideTaLaOnTurnFuntions(bool) {
    for (auto* button : {&btnBoc, &btnAn, &btnDanh, &btnDuoi, &btnChiu, &btnHuyChiu})
        if (*button) {
            (*button)->node().setActive(false);
            (*button)->setInteractable(true);
        }
}

// The panel holds the card weakly, so a chosen card that has since been destroyed counts as no
// choice.
std::shared_ptr<CardChanView> ChanFunction::selectedCard() {
    return CardChanView::selectedCard();
}

void ChanFunction::boc() {
    sendDeclared(ChanSends::draw);
}

void ChanFunction::an() {
    auto card = selectedCard();
    if (!card) {
        if (SuperScene* scene = SuperScene::instance()) scene->showServerNotification(NO_CARD_NOTICE);
        return;
    }
    sendDeclared(ChanSends::eat, card->card.code);
}

void ChanFunction::danh() {
    if (auto card = selectedCard()) sendDeclared(ChanSends::discard, card->card.code);
}

void ChanFunction::duoi() {
    sendDeclared(ChanSends::pass);
}

void ChanFunction::chiu() {
    // One claim per offer: a second press, or a press after the offer was refused, sends nothing.
    if (const auto& connection = GameApplication::connection(); chiuObject && connection)
        connection->sendAs(ChanSends::chiu, *chiuObject);
    // Emptied after the send, which still reads it, and also when there was no connection, so a
    // later press cannot send an old offer.
    chiuObject.reset();
}

void ChanFunction::huyChiu() {
    // Dropped before the refusal is sent, so a press on chíu afterwards finds nothing to claim.
    chiuObject.reset();
    sendDeclared(ChanSends::cancelChiu);
}
