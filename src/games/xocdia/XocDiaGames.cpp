/*
 * Connects this game to the table core: templates go in first, then under GameType::XOCDIA a
 * factory giving a new GameXocDia per call, the message rows and a factory adding the scene to a
 * root; developer scenes come last.
 */
#include "games/xocdia/XocDiaGames.h"

#include <memory>

#include "engine/Node.h"
#include "games/xocdia/GameSceneXocDia.h"
#include "games/xocdia/GameXocDia.h"
#include "games/xocdia/XocDiaDemo.h"
#include "games/xocdia/XocDiaLayout.h"
#include "games/xocdia/XocDiaMessages.h"
#include "table/model/GameIds.h"
#include "table/model/TableGames.h"

void XocDiaGames::registerAll() {
    XocDiaLayout::registerTemplates();
    TableGames::registerGame(
        GameType::XOCDIA, {.model = [] { return std::static_pointer_cast<GameModel>(std::make_shared<GameXocDia>()); },
                           .rows = &XocDiaMessages::rows,
                           .scene = [](engine::Node& root) -> GameScene& { return root.add<GameSceneXocDia>(); }});
    XocDiaDemo::registerScenes();
}
