/*
 * Hooks Chan into the table framework under GameType::CHAN, handing TableGames a maker for the
 * model, the message rows and a maker for the scene.
 */
#include "games/chan/ChanGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/chan/ChanDemo.h"
#include "games/chan/ChanMessages.h"
#include "games/chan/ChanTemplates.h"
#include "games/chan/GameChan.h"
#include "games/chan/GameSceneChan.h"
#include "session/GameType.h"
#include "table/model/TableGames.h"

void ChanGames::registerAll() {
    ChanTemplates::registerAll();
    // The scene's maker adds GameSceneChan to the root node it is given and returns that component
    // by reference.
    TableGames::registerGame(GameType::CHAN,
                             {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameChan>()); },
                              .rows = &ChanMessages::rows,
                              .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneChan>(); }});
    ChanDemo::registerScenes();
}
