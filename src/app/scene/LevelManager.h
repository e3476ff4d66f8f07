#pragma once
// A scene change through the light transition scene, which shows its loading caption while the heavy target
// scene is built: the transition scene is asked for at once and the target one frame later.
//
//     LevelManager::Load(GameApplication::GAMESCENE);
#include <string>

#include "engine/Behaviour.h"

class LevelManager : public engine::Behaviour {
  public:
    static constexpr const char* OBJECT_NAME = "LevelManager";

    // Returns at once; a new "LevelManager" object, kept across the first change, asks for both scenes and then
    // removes itself. A scene that is not registered is refused (logged) before anything changes: the current
    // scene stays, where a player would otherwise wait on the transition screen for good. False when refused.
    static bool Load(const std::string& target);

  private:
    engine::Routine run(std::string target);
};
