/*
 * Writes the table title of the connection's game into the Text on its own node, once on awake, so
 * a later change of game does not reach the label.
 */
#include "lobby/home/GameName.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"
#include "session/GameType.h"

std::string GameName::nameOf(int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    return info ? std::string(info->tableTitle) : std::string();
}

void GameName::awake() {
    text = node().get<engine::Text>();
    if (!text || !GameApplication::connection()) return;
    std::string name = nameOf(GameApplication::connection()->gameId);
    if (!name.empty()) text->setText(name);
}
