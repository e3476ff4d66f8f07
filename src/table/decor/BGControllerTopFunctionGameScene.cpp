#include "table/decor/BGControllerTopFunctionGameScene.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "table/model/GameIds.h"

void BGControllerTopFunctionGameScene::start() {
    if (!GameApplication::IsInitialized()) return;
    const int id = GameApplication::connectionGameId();
    const bool floor = id == GAME_ID_XOCDIA || id == GAME_ID_CHAN;
    if (backimg) backimg->setSprite(floor ? backbg_xocdia : backbg);
    if (chatimg) chatimg->setSprite(floor ? chatbg_xocdia : chatbg);
    if (settingimg) settingimg->setSprite(floor ? settingbg_xocdia : settingbg);
    if (floor && backimg) {
        backimg->node().transform().setSize({256, 97});
        backimg->node().transform().setAnchoredPosition({135, -15});
    }
}
