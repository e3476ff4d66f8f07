/*
 * Adds the declaration panel to the shedding scene and sends the user's answer. Setting up the
 * view finds or makes the panel, keeps its two buttons, hides it and binds each button to its
 * answer. The table model opens the panel after a deal, and a tap on either button sends the
 * answer and closes it without waiting for the server.
 */
#include "games/shedding/GameSceneSam.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "games/shedding/SheddingSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/Blinking2.h"
#include "table/model/Game.h"
#include "table/seats/ThisPlayer.h"
#include "ui/Build.h"

namespace {

// The declaration panel over the middle of the table, hidden: ask to declare Sam ("Sam") or decline ("KSam"). It
// stands where the table's panels keep their order, over the game panel and under the notices and menus.
engine::Node& samButtons(engine::Node& control) {
    // A panel already under the control layer is used again, so setting up the view twice does not
    // make a second one.
    if (engine::Node* made = control.findChild(GameSceneSam::PANEL)) return *made;
    engine::Node& panel = ui::node(control, GameSceneSam::PANEL, {.position = {0, -40}, .size = {460, 90}});
    // One place after the game panel draws it just above; without a game panel it stays where it
    // was added.
    if (engine::Node* games = control.findChild("GamePanel")) panel.setSiblingIndex(games->siblingIndex() + 1);
    ui::button(panel, "Sam", {.position = {-115, 0}, .size = {210, 66}}, "btn_amber", "Báo Sâm");
    ui::button(panel, "KSam", {.position = {115, 0}, .size = {210, 66}}, "btn_grey", "Không Sâm");
    panel.setActive(false);
    return panel;
}

}  // namespace

void GameSceneSam::start() {
    SheddingScene::start();
    Debug::LogWarning("GameSceneSam onStart");
}

void GameSceneSam::initializeView() {
    SheddingScene::initializeView();
    if (!controllerControl) return;
    engine::Node& panel = samButtons(controllerControl->node());
    panel.setActive(true);
    // The reference must be set before hideBaoSam below, which does nothing without it and would
    // leave the panel showing.
    rtf_BaoSam = panel;
    if (engine::Node* ask = panel.findChild("Sam"))
        if (auto* button = ask->get<engine::Button>()) btn_BaoSam = *button;
    if (engine::Node* decline = panel.findChild("KSam"))
        if (auto* button = decline->get<engine::Button>()) btn_KhongSam = *button;
    hideBaoSam();
    bindAnswer(btn_BaoSam, &GameSceneSam::send_BaoSam, "Send Bao Sam!");
    bindAnswer(btn_KhongSam, &GameSceneSam::send_KhongSam, "Send Khong Sam!");
}

void GameSceneSam::bindAnswer(const engine::Ref<engine::Button>& button, void (GameSceneSam::*send)(),
                              const char* logLine) {
    if (!button) return;
    // The buttons may come from a panel made earlier, and a listener left on them would send the
    // answer twice for one tap.
    button->removeAllListeners();
    // The handler captures this scene, so its registration is handed to own and not dropped.
    own(button->onClick([this, send, logLine] {
        (this->*send)();
        SoundManager::playMessage();
        hideBaoSam();
        Debug::LogWarning(logLine);
    }));
}

void GameSceneSam::startDealing() {
    Debug::LogWarning("GameSceneSam Dealing");
    SheddingScene::startDealing();
}

void GameSceneSam::showBaoSam() {
    if (rtf_BaoSam) rtf_BaoSam->setActive(true);
}

void GameSceneSam::hideBaoSam() {
    if (rtf_BaoSam) rtf_BaoSam->setActive(false);
}

void GameSceneSam::sendAnswer(const char* sam) {
    // The seat the server gave the user at this table; before there is one, the name the server signed in.
    std::string name = game && game->thisPlayer ? game->thisPlayer->name : GameApplication::user().inGameName();
    // Without a connection nothing is sent, yet the panel still closes, because bindAnswer hides
    // it after the send whatever came of it.
    if (connection()) connection()->send(SheddingSends::samAnswer, name, std::string(sam));
}

void GameSceneSam::send_BaoSam() {
    sendAnswer("2");
}

void GameSceneSam::send_KhongSam() {
    sendAnswer("1");
}

// A tap on a hand card ends the blinking of the seat's third button, when there is such a button
// and it has the blinking component. The log line tells the card's selection as it stands at this
// call.
void GameSceneSam::handCardTapped(CardView& card) {
    if (game && game->thisPlayer && game->thisPlayer->fbtn_3)
        if (auto* blinking = game->thisPlayer->fbtn_3->node().get<Blinking2>()) blinking->setBlinking(false);
    Debug::Log(card.getResourceName() + " is " + (card.isSelected() ? "isSelected" : "isUnSelected"));
}
