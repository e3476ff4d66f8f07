/*
 * Chooses and attaches the controller for the connected game when the table scene starts, then
 * holds on to the current game model and connection for the developer controls. The choice runs
 * through a registry of overrides, then the game's own entry, then a plain GameScene. The controls
 * check those two pointers before use, because either may be null.
 */
#include "table/scene/GameSceneStart.h"

#include <map>

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/TableSends.h"
#include "table/model/Game.h"
#include "table/model/TableGames.h"
#include "table/seats/ThisPlayer.h"

namespace {

std::map<int, GameSceneStart::SceneMaker>& sceneClasses() {
    // A function-local static is built on first use, so a registration made during static
    // initialisation still finds a live map.
    static std::map<int, GameSceneStart::SceneMaker> classes;
    return classes;
}

}  // namespace

void GameSceneStart::registerSceneClass(int gameId, SceneMaker maker) {
    // An empty maker removes the override, and the id falls back to the game's own scene class
    // again.
    if (maker)
        sceneClasses()[gameId] = std::move(maker);
    else
        sceneClasses().erase(gameId);
}

GameScene& GameSceneStart::attachSceneOf(int gameId, engine::Node& root) {
    auto found = sceneClasses().find(gameId);
    if (found != sceneClasses().end()) return found->second(root);
    if (const TableGames::Entry* own = TableGames::entryOf(gameId); own && own->scene) return own->scene(root);
    return root.add<GameScene>();
}

std::optional<std::string> GameSceneStart::titleOf(int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    // An unknown id and a known game with an empty title give the same answer: no title.
    if (!info || info->feltTitle.empty()) return std::nullopt;
    return std::string(info->feltTitle);
}

void GameSceneStart::start() {
    if (!GameApplication::IsInitialized()) {
        engine::Scenes::load(GameApplication::LOGINSCENE);
        // Returns before anything is attached, so game and connection stay null on this path.
        return;
    }
    attachSceneOf(GameApplication::connectionGameId(), node());
    game = Game::current();
    connection = GameApplication::connection();
}

void GameSceneStart::checkConnection() {
    if (SuperScene* scene = SuperScene::instance())
        scene->showInfoDialog(connection && connection->isConnected() ? "connected" : "not connected");
}

void GameSceneStart::backToLobby() {
    // The model leaves the table while the application still refers to it; the references are
    // cleared afterwards. The shared pointer held here keeps the model alive meanwhile.
    if (game) game->backToLobby();
    GameApplication::setGame(nullptr);
    GameApplication::setGameScene(nullptr);
}

void GameSceneStart::disconnect() {
    if (connection) connection->disconnect();
}

void GameSceneStart::sendChat() {
    if (!connection || !game || !game->thisPlayer) return;
    engine::Node* label = engine::Node::find("TextSelectedPlayer");
    auto* text = label ? label->get<engine::Text>() : nullptr;
    // A missing label or text widget doesn't stop the send; the line goes out empty.
    connection->send(TableSends::chatLine, game->thisPlayer->name, text ? text->text() : std::string());
}
