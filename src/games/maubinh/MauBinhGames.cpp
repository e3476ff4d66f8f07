/*
 * Hands the table core one entry holding the model maker, the rows function and the scene maker,
 * so the three are registered together under one game id. Templates come first and the developer
 * scenes last; nothing is returned to undo it.
 */
#include "games/maubinh/MauBinhGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/maubinh/BinhDemo.h"
#include "games/maubinh/BinhTemplates.h"
#include "games/maubinh/GameBinh.h"
#include "games/maubinh/GameSceneBinh.h"
#include "games/maubinh/MauBinhMessages.h"
#include "table/model/GameIds.h"
#include "table/model/TableGames.h"
#include "table/rules/Card.h"

void MauBinhGames::registerAll() {
    BinhTemplates::registerAll();
    TableGames::registerGame(GAME_ID_BINH,
                             {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameBinh>()); },
                              .rows = &MauBinhMessages::rows,
                              .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneBinh>(); }});
    BinhDemo::registerScenes();
}
