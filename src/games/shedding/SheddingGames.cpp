/*
 * Each of the two game ids is tied to three factories, for the model, the message rows and the
 * scene component, and the developer scenes are added last; the lambdas build nothing until they
 * are called.
 */
#include "games/shedding/SheddingGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/shedding/GameSam.h"
#include "games/shedding/GameSceneSam.h"
#include "games/shedding/GameSceneTienLen.h"
#include "games/shedding/GameTienLen.h"
#include "games/shedding/SheddingDemo.h"
#include "games/shedding/SheddingMessages.h"
#include "table/model/TableGames.h"

void SheddingGames::registerAll() {
    TableGames::registerGame(
        GAME_ID_TIENLEN, {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameTienLen>()); },
                          .rows = &SheddingMessages::tienLenRows,
                          .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneTienLen>(); }});
    // The model comes back as a shared pointer for its caller to hold, while the scene is a
    // reference to a component added to the given root.
    TableGames::registerGame(GAME_ID_SAM,
                             {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameSam>()); },
                              .rows = &SheddingMessages::samRows,
                              .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneSam>(); }});
    SheddingDemo::registerScenes();
}
