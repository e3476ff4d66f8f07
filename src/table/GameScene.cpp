#include "table/GameScene.h"

#include "app/GameApplication.h"
#include "session/ServerClient.h"

void GameScene::start() {
    SuperScene::start();
    GameApplication::setGameScene(this);
    if (connection()) connection()->unLockProcessing();
}

void GameScene::onDestroy() {
    // The application must not keep a table scene that is gone.
    if (GameApplication::gameScene() == this) GameApplication::setGameScene(nullptr);
    SuperScene::onDestroy();
}
