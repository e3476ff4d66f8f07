#include "app/scene/LevelManager.h"

#include "app/scene/TransitionScene.h"
#include "engine/Node.h"
#include "engine/Scenes.h"

void LevelManager::Load(const std::string& target) {
    engine::Node& node = engine::Node::create(OBJECT_NAME);
    LevelManager& self = node.add<LevelManager>();
    self.startRoutine(self.run(target));  // the first step runs inside this call
}

engine::Routine LevelManager::run(std::string target) {
    engine::Scenes::keepAcrossLoads(node());
    engine::Scenes::load(TransitionScene::SCENE);
    co_await engine::nextFrame();
    engine::Scenes::load(target);
    node().destroy();
}
