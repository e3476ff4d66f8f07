/*
 * Registers the four betting games with the common table, each under its GameType as a model
 * factory, a row function and a scene factory, after the templates their scenes share; the demo
 * scenes follow.
 */
#include "games/betting/BettingGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/betting/BettingDemo.h"
#include "games/betting/BettingMessages.h"
#include "games/betting/BettingTables.h"
#include "games/betting/GameSceneLieng.h"
#include "games/betting/GameScenePoker.h"
#include "games/betting/GameSceneXiTo.h"
#include "session/GameType.h"
#include "table/model/TableGames.h"

namespace {

// The entry holds functions only, so building it makes no model and no scene. The scene function
// adds its component to the root it is given and returns a reference to it.
template <class Model, class Scene>
TableGames::Entry entry(std::vector<GameRow> (*rows)()) {
    return {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<Model>()); },
            .rows = rows,
            .scene = [](engine::Node& root) -> GameScene& { return root.add<Scene>(); }};
}

}  // namespace

void BettingGames::registerAll() {
    BettingScene::registerTemplates();
    TableGames::registerGame(GameType::POKER, entry<GamePoker, GameScenePoker>(&BettingMessages::pokerRows));
    TableGames::registerGame(GameType::LIENG, entry<GameLieng, GameSceneLieng>(&BettingMessages::liengRows));
    TableGames::registerGame(GameType::G9K, entry<Game9K, GameScene9K>(&BettingMessages::nineKRows));
    TableGames::registerGame(GameType::XITO, entry<GameXiTo, GameSceneXiTo>(&BettingMessages::xiToRows));
    BettingDemo::registerScenes();
}
