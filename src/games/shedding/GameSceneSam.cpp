#include "games/shedding/GameSceneSam.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/Blinking2.h"
#include "table/model/Game.h"
#include "table/seats/ThisPlayer.h"

void GameSceneSam::start() {
    SheddingScene::start();
    Debug::LogWarning("GameSceneSam onStart");
}

void GameSceneSam::initializeView() {
    SheddingScene::initializeView();
    engine::Node* found = controllerControl ? controllerControl->node().findChild("SamFunction") : nullptr;
    if (!found) return;
    engine::Node& panel = *found;
    panel.setActive(true);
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
    button->removeAllListeners();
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
    if (connection())
        connection()->sendDataGame(
            JSONNode::object().add("evt", "asam").add("N", JSONNode::quoted(name)).add("sam", sam));
}

void GameSceneSam::send_BaoSam() {
    sendAnswer("2");
}

void GameSceneSam::send_KhongSam() {
    sendAnswer("1");
}

void GameSceneSam::handCardTapped(CardView& card) {
    if (game && game->thisPlayer && game->thisPlayer->fbtn_3)
        if (auto* blinking = game->thisPlayer->fbtn_3->node().get<Blinking2>()) blinking->setBlinking(false);
    Debug::Log(card.getResourceName() + " is " + (card.isSelected() ? "isSelected" : "isUnSelected"));
}
