/*
 * Runs the shedding scene's start, then logs it.
 */
#include "games/shedding/GameSceneTienLen.h"

#include "base/Debug.h"

void GameSceneTienLen::start() {
    SheddingScene::start();
    Debug::Log("GameSceneTienLen onStart");
}
