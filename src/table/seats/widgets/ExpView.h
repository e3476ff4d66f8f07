#pragma once
// The bar of the user's progress toward the next VIP level: it fills from empty to `evalue` percent in 0.8 s when
// it starts.
#include "app/records/ScreenState.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Slider;
}

class ExpView : public engine::Behaviour {
  public:
    static constexpr float FILL_SECONDS = 0.8f;
    // Progress toward the next level in percent, 0..100, as the login data gave it.
    static inline int& evalue = ScreenState::expValue;

    engine::Ref<engine::Slider> slider;

    void start() override;
};
