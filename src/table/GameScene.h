#pragma once
// The least table scene, until the card table core is built: the table-scene controller as the shell sees it,
// on the felt with the table's number, a leave button and the in-game settings panel. Its start step registers
// it as the application's table scene and reopens packet processing of its connection, so the table messages
// that waited during the scene change come through.
#include "app/scene/SuperScene.h"

class GameScene : public SuperScene {
  public:
    bool isTableScene() const override { return true; }
    static void registerScene();
    void start() override;
    void onDestroy() override;
};
