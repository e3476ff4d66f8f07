#include "games/meld/MeldGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/meld/GameSceneTaLa.h"
#include "games/meld/GameTaLa.h"
#include "games/meld/TalaDemo.h"
#include "games/meld/TalaMessages.h"
#include "table/model/GameIds.h"
#include "table/model/TableGames.h"

void MeldGames::registerAll() {
    registerTaLa();
}

void MeldGames::registerTaLa() {
    TableGames::registerGame(
        GAME_ID_TALA, {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameTaLa>()); },
                       .rows = &TalaMessages::rows,
                       .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneTaLa>(); }});
    TalaDemo::registerScenes();
}
