#pragma once
// The slot machine's scene: its controller guards it against a missing sign-in and fills the header with the
// user's name and gold. No screen of this edition opens it; the developer preview and the tests do.
#include <string>

#include "app/scene/SuperScene.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}
class User;

class SlotsGameScene : public SuperScene {
  public:
    static inline const std::string NAME = "SlotsGameScene";
    static void registerScene();

    void start() override;
    int updateGold();

    engine::Ref<engine::Text> playerName, playerGold;
    User* user = nullptr;
};
