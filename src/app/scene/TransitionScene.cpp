/*
 * Registers a builder that puts the backdrop, the scene behaviour and a caption together, then has
 * the binder fill that caption at once through bindCaption, ahead of its own start step.
 */
#include "app/scene/TransitionScene.h"

#include "app/scene/ShellLook.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"

void TransitionScene::registerScene() {
    engine::Scenes::add(SCENE, [] {
        engine::Node& root = ShellLook::backdrop("TransitionCanvas");
        root.add<TransitionScene>();
        engine::Text& caption = ShellLook::caption(root, "LoadingText");
        root.add<TransitionSceneTextBinder>().bindCaption(caption);
    });
}

void TransitionSceneTextBinder::bindCaption(engine::Text& caption) {
    loadingtext = caption;
    caption.setText(Strings::instance()->transition_scene_loading());
}

void TransitionSceneTextBinder::start() {
    // Without a bound caption there is nothing to fill, and start does nothing.
    if (loadingtext) loadingtext->setText(Strings::instance()->transition_scene_loading());
}
