#pragma once
// Placeholder until the card table core is built: the table-scene controller as the shell sees it. Its start step
// registers it as the application's table scene and reopens packet processing of its connection, so the table
// messages that waited meanwhile come through. No scene is registered for it yet.
#include "app/scene/SuperScene.h"

class GameScene : public SuperScene {
  public:
    bool isTableScene() const override { return true; }
    void start() override;
    void onDestroy() override;
};
