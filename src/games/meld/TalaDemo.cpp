#include "games/meld/TalaDemo.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GameIds.h"
#include "table/scene/TableScene.h"

void TalaDemo::registerScenes() {
    engine::Scenes::add("tala-lay", [] {
        engine::Node::create("TalaDemo").add<TalaDemo>();
        TableScene::build();
    });
}

std::vector<std::string> TalaDemo::layPhase() {
    return {};
}

void TalaDemo::awake() {
    offline_.begin(GAME_ID_TALA, USER);
}

void TalaDemo::start() {
    startRoutine(play());
}

engine::Routine TalaDemo::play() {
    co_await OfflineTable::waitForScene();
    if (!GameApplication::gameScene()) co_return;
    for (const auto& text : layPhase()) TableMessageRouter::inject(GAME_ID_TALA, text);
}

void TalaDemo::onDestroy() {
    offline_.end();
}
