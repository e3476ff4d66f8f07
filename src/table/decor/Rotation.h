#pragma once
// A twelve-step spinner: every STEP_SECONDS the widget turns 30 degrees clockwise (one turn in 2.16 s).
#include "engine/Behaviour.h"

class Rotation : public engine::Behaviour {
  public:
    static constexpr float STEP_SECONDS = 0.18f;
    static constexpr float STEP_DEGREES = -30.0f;

    void start() override;
    void update() override;

    float totalTime = 0;
};
