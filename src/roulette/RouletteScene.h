#pragma once
// The scene controller of "Roulette": without a signed-in user on a connection it goes straight to the login
// scene; otherwise the scene base starts. The table itself is built by RouletteTable and run by Manage.
#include "app/scene/SuperScene.h"

namespace Roulette {

class RouletteScene : public SuperScene {
  public:
    bool isRouletteScene() const override { return true; }
    void start() override;
    // Back to the home scene, directly.
    void backtoHome();

    static void registerScene();
};

}  // namespace Roulette
