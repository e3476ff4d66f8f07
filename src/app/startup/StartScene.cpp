/*
 * Builds the loading screen and decides which bundles it loads. Registration only stores a
 * builder; when the scene opens, the builder picks the contents, lays out caption and bar, creates
 * the bundle manager and then hands widgets and bundle names to the LoadScene controller that uses
 * them.
 */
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

StartScene::Contents StartScene::programContents() {
    Contents contents{{"common", "art", "sounds"}, {}, {}};
    // Double-size pictures for a screen with more than one pixel per layout unit.
    if (engine::Engine::current().backend().windowPixels().x > engine::Engine::LAYOUT_WIDTH) {
        contents.variantBundle = "art";
        contents.variantName = "hd";
    }
    return contents;
}

LoadScene& StartScene::build(const Contents& contents) {
    engine::Node& root = ShellLook::backdrop("LoadCanvas");
    engine::Text& status = ShellLook::caption(root, "Status");
    engine::Slider& bar = ShellLook::progressBar(root, "Progress");
    // Made now, before any start step: it checks the network while the scene's first frame is drawn.
    engine::Node::create(BundleManager::OBJECT_NAME).add<BundleManager>();
    root.add<AppInitScene>();
    LoadScene& load = root.add<LoadScene>();
    // The controller's fields are filled right after it is added, since its start() and run() read
    // them.
    load.status = status;
    load.slider = bar;
    for (const auto& name : contents.bundles) load.sceneBundles.push_back({name, ""});
    load.optionalVariantBundle = contents.variantBundle;
    load.optionalVariantName = contents.variantName;
    return load;
}

void StartScene::registerScene() {
    // The contents are chosen inside the lambda, so the window width is read each time the scene
    // is built, not at registration.
    engine::Scenes::add(SCENE, [] { build(programContents()); });
}

void StartScene::registerShell() {
    ShellTemplates::registerAll();
    TransitionScene::registerScene();
    registerScene();
}
