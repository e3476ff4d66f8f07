#pragma once
// Makes its image blink: shown for maxTime, hidden for maxTime, and so on.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class Blinkborder : public engine::Behaviour {
  public:
    void start() override;
    void update() override;

    engine::Ref<engine::Image> img;
    float dtime = 0;
    float maxTime = 0.5f;
};
