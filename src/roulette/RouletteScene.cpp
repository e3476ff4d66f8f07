/*
 * Guards the way into the roulette scene and out of it. An application that is not initialised is
 * sent to the login scene, and the early return keeps the scene base from starting.
 */
#include "roulette/RouletteScene.h"

#include "app/GameApplication.h"
#include "engine/Scenes.h"
#include "roulette/RouletteTable.h"

namespace Roulette {

void RouletteScene::start() {
    if (!GameApplication::IsInitialized()) {
        engine::Scenes::load(GameApplication::LOGINSCENE);
        return;
    }
    SuperScene::start();
}

void RouletteScene::backtoHome() {
    engine::Scenes::load(GameApplication::HOMESCENE);
}

void RouletteScene::registerScene() {
    engine::Scenes::add(GameApplication::ROULETTE, [] { RouletteTable::build(); });
}

}  // namespace Roulette
