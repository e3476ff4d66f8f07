#pragma once
// Points at a move by swapping its image between two sprites every maxTime while blinking; stopping puts the
// first sprite back at once.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class Blinking2 : public engine::Behaviour {
  public:
    void start() override;
    void update() override;
    // Hidden, its time does not run.
    void onDisable() override { lastSeen_ = -1; }
    // At its next swap while it blinks.
    engine::Due nextDue() const override;
    void setBlinking(bool on);

    engine::Ref<engine::Image> img;
    float dtime = 0;
    float maxTime = 0.25f;
    bool blinking = true;
    std::string s1, s2;

  private:
    double lastSeen_ = -1;  // game time of the last update
};
