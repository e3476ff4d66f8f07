#pragma once
// Placeholder until the home screen is built: its controller, which the shell treats as the home scene (the long
// waiting-overlay limit). No scene is registered for it yet.
#include "app/scene/SuperScene.h"

class HomeScene : public SuperScene {
  public:
    bool isHomeScene() const override { return true; }
};
