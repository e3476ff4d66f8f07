/*
 * Sets the lobby's pictures and captions in start(). The two picture classes do nothing without a
 * connection, the first because the connection's game decides which set it shows; images and texts
 * that are not bound are skipped.
 */
#include "lobby/rooms/LobbySkins.h"

#include "app/GameApplication.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"

SceneLobbyKR::SceneLobbyKR() : edition(GameApplication::gameApp) {}

std::string SceneLobbyKR::pictureOf(const std::string& slot, int gameId) {
    return "s_" + slot + (GameCatalogue::of(gameId).bowlArt ? "_xd" : "");
}

void SceneLobbyKR::start() {
    const auto& connection = GameApplication::connection();
    if (!connection) return;
    const int game = connection->gameId;
    for (std::size_t i = 0; i < SLOTS.size(); ++i)
        if (images[i]) images[i]->setSprite(pictureOf(SLOTS[i], game));
    // Slots 3 and 4 are bg_money and napgold, so these indexes must follow any reordering of
    // SLOTS. GNX overrides the pictures the loop has just set there.
    if (GameCatalogue::of(game).bowlArt || edition != GameApp::GNX) return;
    if (images[3]) images[3]->setSprite("s_bg_moneyNX");
    if (images[4]) images[4]->setSprite("s_bg_napGoldNX");
}

void SpriteLobbyNX::start() {
    if (!GameApplication::connection()) return;
    if (bg_money) bg_money->setSprite("s_bg_moneyNX");
    if (napgold) napgold->setSprite("s_bg_napGoldNX");
}

void LobbySceneTextInit::start() {
    const Strings& t = *Strings::instance();
    if (napGold) napGold->setText(t.dialog_common_join_game_dialog_op3());
    if (taoban) taoban->setText(t.lobby_newtable());
    if (choingay) choingay->setText(t.lobby_quickjoin());
}
