#pragma once
// Points at a move by swapping its image between two sprites every maxTime while blinking; stopping puts the
// first sprite back at once. Paced as a window paces it (an ambient step), the swaps fall on the clock's own grid
// of maxTime, among the moments the seats' decorations are shown (every other of their showings ten times a
// second), so that a swap costs no frame of its own there.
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
    // Paced: a restart after a pause of this many periods swaps at once, off the grid.
    static constexpr float RESTART_PERIODS = 1.5f;
    // Whether the frame's draw shows a swap now, and whether that swap is a restart's.
    bool swapDue() const;
    bool restarting() const;

    double lastSeen_ = -1;   // game time of the last update
    double swappedAt_ = -1;  // real time of the last swap
};
