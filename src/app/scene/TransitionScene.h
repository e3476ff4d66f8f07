#pragma once
// The transition scene: a caption on the loading backdrop, drawn in the frame the scene is built, while the next
// scene is asked for.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class TransitionScene : public engine::Behaviour {
  public:
    static constexpr const char* SCENE = "TransitionScene";
    static void registerScene();
};

// Fills the caption from the text table in use. It does so when it is made, because the scene is drawn once before
// any start step runs; its start fills it again.
class TransitionSceneTextBinder : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> loadingtext;

    void bindCaption(engine::Text& caption);
    void start() override;
};
