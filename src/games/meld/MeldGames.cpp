/*
 * Ties each meld game's id to a model factory, a message table and a scene builder in TableGames,
 * then registers that game's developer scenes. The two games share no state here, so each can be
 * registered without the other.
 */
#include "games/meld/MeldGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/meld/DummyDemo.h"
#include "games/meld/DummyMessages.h"
#include "games/meld/GameDummy.h"
#include "games/meld/GameSceneDummy.h"
#include "games/meld/GameSceneTaLa.h"
#include "games/meld/GameTaLa.h"
#include "games/meld/TalaDemo.h"
#include "games/meld/TalaMessages.h"
#include "session/GameType.h"
#include "table/model/TableGames.h"

void MeldGames::registerAll() {
    registerTaLa();
    registerDummy();
}

void MeldGames::registerTaLa() {
    // The factory casts its GameTaLa to the base pointer, which shares the same ownership count,
    // so both games' factories return one type.
    TableGames::registerGame(GameType::TALA,
                             {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameTaLa>()); },
                              .rows = &TalaMessages::rows,
                              .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneTaLa>(); }});
    TalaDemo::registerScenes();
}

void MeldGames::registerDummy() {
    TableGames::registerGame(
        GameType::DUMMY, {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameDummy>()); },
                          .rows = &DummyMessages::rows,
                          .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneDummy>(); }});
    DummyDemo::registerScenes();
}
