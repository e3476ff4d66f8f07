#include "app/startup/StartScene.h"

#include "app/dialogs/ShellTemplates.h"
#include "app/scene/ShellLook.h"
#include "app/scene/TransitionScene.h"
#include "app/startup/AppInitScene.h"
#include "app/startup/BundleManager.h"
#include "app/startup/LoadScene.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/BundleSource.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

const std::vector<std::string>& StartScene::bundlesToLoad() {
    static const std::vector<std::string> names = {"common", "art", "sounds"};
    return names;
}

void StartScene::registerScene() {
    engine::Scenes::add(SCENE, [] {
        engine::Node& root = ShellLook::backdrop("LoadCanvas");
        engine::Text& status = ShellLook::caption(root, "Status");
        engine::Slider& bar = ShellLook::progressBar(root, "Progress");
        engine::Node::create(BundleManager::OBJECT_NAME).add<BundleManager>();
        root.add<AppInitScene>();
        LoadScene& load = root.add<LoadScene>();
        load.status = status;
        load.slider = bar;
        for (const auto& name : bundlesToLoad()) load.sceneBundles.push_back({name, ""});
        // Double-size pictures for a screen with more than one pixel per layout unit.
        if (engine::Engine::current().backend().windowPixels().x > engine::Engine::LAYOUT_WIDTH) {
            load.optionalVariantBundle = "art";
            load.optionalVariantName = "hd";
        }
    });
}

void StartScene::registerShell() {
    ShellTemplates::registerAll();
    TransitionScene::registerScene();
    registerScene();
}
