/*
 * Puts up and takes down the one banner of a betting table and builds the turn controls with the
 * view. The turn request and the best hand's name both go through showBanner, which destroys the
 * banner on show before making the next, so bestHandTransform refers to whichever kind is up and
 * removing one kind removes the other. A new deal starts by clearing that banner and the other
 * seats' card lists. Leaving goes out as the after-hand request or as the common one, as
 * leavesByAutoExit answers.
 */
#include "games/betting/BettingScene.h"

#include "app/GameApplication.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingGame.h"
#include "games/betting/BettingSends.h"
#include "games/betting/RaiseOptionControl.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/control/GameSceneControl.h"
#include "table/seats/OtherPlayer.h"
#include "ui/Build.h"

void BettingScene::registerTemplates() {
    engine::Templates::add(BEST_HAND, [](engine::Node& root) {
        root.transform().setSize({520, 58});
        root.add<engine::Image>().setSprite("notice_bar").setRaycastTarget(false);
        engine::Text& text = ui::label(root, "Text", {.size = {480, 50}}, "",
                                       ui::type::TITLE.withSize(28).withColour(ui::palette::GOLD));
        text.setBold(true);
    });
}

void BettingScene::start() {
    GameScene::start();
    Debug::Log("GameScenePoker onStart");
}

void BettingScene::initializeView() {
    GameScene::initializeView();
    if (!engine::Templates::has(BestPokerHand)) Debug::LogError("GameScene: no template " + BestPokerHand);
    // Without a GamePanel the controls stay unbuilt, and the rest of the view still stands because
    // the common part ran first.
    engine::Node* holder = controllerControl ? controllerControl->gamePanel.get() : nullptr;
    if (!holder) {
        Debug::LogError("BettingScene: the control layer has no GamePanel");
        return;
    }
    controls.build(*holder);
    holder->setActive(true);
}

BettingControls* BettingScene::controlsOf(GameScene* scene) {
    auto* betting = dynamic_cast<BettingScene*>(scene);
    return betting ? &betting->controls : nullptr;
}

BettingGame* BettingScene::table() const {
    return dynamic_cast<BettingGame*>(game.get());
}

void BettingScene::send_leaveTable() {
    if (!leavesByAutoExit()) return GameScene::send_leaveTable();
    if (connection()) connection()->send(BettingSends::leaveAfterHand);
    KWOFBEvent::log(KWOFBEvent::LumoGameBackClick);
}

void BettingScene::startDealing() {
    GameScene::startDealing();
    removeBestHand();
    if (!game) return;
    // The finishes address these lists by position, so a new hand has to start from an empty list
    // for entry 0 to be its first card.
    game->forEachOther([](OtherPlayer& other) { other.cardsInHandList.clear(); });
}

engine::Node* BettingScene::showBanner(engine::Node* parent, engine::Vec2 at, const std::string& text, bool styled) {
    // An empty text or a missing parent returns before the removal below, so a banner already up
    // stays as it is.
    if (text.empty() || !parent) return nullptr;
    removeBestHand();
    engine::Node* banner = engine::Templates::instantiate(BestPokerHand, parent);
    if (!banner) return nullptr;
    // The turn request stands behind the control layer's buttons; the best hand's name over the cards it names.
    if (styled)
        banner->setAsLastSibling();
    else
        banner->setAsFirstSibling();
    banner->transform().setAnchoredPosition(at);
    if (engine::Node* child = banner->findChild("Text"))
        if (auto* label = child->get<engine::Text>()) {
            label->setText(text);
            label->setGradientEnabled(styled);
            if (styled) {
                label->setGradient(engine::Colour::rgba(255, 236, 150), engine::Colour::rgba(230, 150, 20));
                label->setShadow(engine::Colour(0, 0, 0, 0.7f), {2, 2});
            } else {
                // The plain look is set outright, shadow included, so it does not depend on what
                // the template carries.
                label->setShadow(engine::Colour::clear(), {0, 0});
            }
        }
    bestHandTransform = *banner;
    return banner;
}

void BettingScene::showOnTurnRequest(const std::string& text) {
    showBanner(controllerControl ? &controllerControl->node() : nullptr, turnRequestAt(), text, false);
}

void BettingScene::removeOnTurnRequest() {
    removeBestHand();
    if (controls.raiseOptionControl) controls.raiseOptionControl->node().setActive(false);
}

void BettingScene::showBestHand(const std::string& text) {
    showBanner(cardLayer.get(), bestHandAt(), text, true);
}

void BettingScene::removeBestHand() {
    // The reference may already be empty, when no banner was shown or it went with its parent.
    // Resetting it afterwards makes a second call do nothing and bannerText answer with the empty
    // text.
    if (bestHandTransform) bestHandTransform->destroy();
    bestHandTransform.reset();
}

std::string BettingScene::bannerText() const {
    if (!bestHandTransform) return "";
    engine::Node* child = bestHandTransform->findChild("Text");
    auto* label = child ? child->get<engine::Text>() : nullptr;
    return label ? label->plainText() : "";
}
