/*
 * Registers a builder for the slot scene and, once the scene starts, fills its header from the
 * session user, or goes to the login scene when the application is not initialized.
 */
#include "minigames/slots/SlotsGameScene.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "minigames/slots/SlotAssets.h"
#include "minigames/slots/SlotLayout.h"
#include "session/User.h"

void SlotsGameScene::registerScene() {
    SlotAssets::registerTemplates();
    engine::Scenes::add(NAME, [] {
        engine::Node& root = SlotLayout::build();
        root.add<SlotsGameScene>();
    });
}

void SlotsGameScene::start() {
    SuperScene::start();
    // Checked before GameApplication::user() is asked for; on this path user and both label
    // references stay unset.
    if (!GameApplication::IsInitialized()) {
        engine::Scenes::load(GameApplication::LOGINSCENE);
        return;
    }
    user = &GameApplication::user();
    if (engine::Node* n = engine::Node::find("playerName"))
        if (auto* t = n->get<engine::Text>()) {
            playerName = engine::Ref<engine::Text>(t);
            t->setText(engine::Markup::escape(user->name));
        }
    if (engine::Node* n = engine::Node::find("playerGold"))
        if (auto* t = n->get<engine::Text>()) {
            playerGold = engine::Ref<engine::Text>(t);
            t->setText("$" + Utils::formatNumber(user->ag));
        }
}

// Takes the user afresh and returns its gold; the playerGold label is not touched here.
int SlotsGameScene::updateGold() {
    user = &GameApplication::user();
    return user->ag;
}
