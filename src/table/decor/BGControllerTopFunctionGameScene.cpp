/*
 * Chooses the sprites of the three top bar buttons once, at start, from the catalogue entry of the
 * connected game.
 */
#include "table/decor/BGControllerTopFunctionGameScene.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "session/GameType.h"

void BGControllerTopFunctionGameScene::start() {
    if (!GameApplication::IsInitialized()) return;
    const int id = GameApplication::connectionGameId();
    // An id the catalogue lacks gives null here, and such a game takes the felt set and the normal
    // button size.
    const GameInfo* info = GameCatalogue::find(id);
    const bool floor = info && info->tableFloor;
    if (backimg) backimg->setSprite(floor ? backbg_floor : backbg);
    if (chatimg) chatimg->setSprite(floor ? chatbg_floor : chatbg);
    if (settingimg) settingimg->setSprite(floor ? settingbg_floor : settingbg);
    if (floor && backimg) {
        backimg->node().transform().setSize({256, 97});
        backimg->node().transform().setAnchoredPosition({135, -15});
    }
}
