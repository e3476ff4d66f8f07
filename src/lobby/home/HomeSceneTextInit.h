#pragma once
// The captions of the home screen, from the text table in use when the screen starts.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class HomeSceneTextInit : public engine::Behaviour {
  public:
    // `group` keeps the text the layout gave it.
    engine::Ref<engine::Text> napGold, freeGold, fanPage, group;

    void start() override;
};
