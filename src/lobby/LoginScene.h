#pragma once
// Placeholder until the sign-in screen is built: the login scene's controller and its scene (the backdrop with
// the game's name). It is what the loading screen opens; the shell treats it as the login scene (no ping, no
// reconnection, the long waiting-overlay limit).
#include "app/scene/SuperScene.h"

class LoginScene : public SuperScene {
  public:
    bool isLoginScene() const override { return true; }
    static void registerScene();
};
