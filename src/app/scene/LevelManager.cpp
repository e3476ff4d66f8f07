/*
 * Changes scene by way of the transition scene, using a temporary node whose routine outlives the
 * scene that asked for the change.
 */
#include "app/scene/LevelManager.h"

#include "app/scene/TransitionScene.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"

bool LevelManager::Load(const std::string& target) {
    if (!engine::Scenes::has(target)) {
        Debug::LogError("LevelManager: the scene " + target + " is not registered; the current scene stays");
        return false;
    }
    engine::Node& node = engine::Node::create(OBJECT_NAME);
    LevelManager& self = node.add<LevelManager>();
    self.startRoutine(self.run(target));  // the first step runs inside this call
    return true;
}

// The target is taken by value because the routine resumes a frame later, when the caller's string
// may be gone.
engine::Routine LevelManager::run(std::string target) {
    engine::Scenes::keepAcrossLoads(node());
    engine::Scenes::load(TransitionScene::SCENE);
    co_await engine::nextFrame();
    engine::Scenes::load(target);
    node().destroy();
}
