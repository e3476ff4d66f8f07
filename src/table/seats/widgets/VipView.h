#pragma once
// The signed-in user's VIP level as five stars ("Star 0" .. "Star 4"): star i is full below level 2i + 1, half at
// it, empty above it, so level 3 shows one full and one half star and level 10 five full ones. Read when it starts.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class VipView : public engine::Behaviour {
  public:
    std::string s_0 = "star_0", s_1 = "star_1", s_2 = "star_2";
    std::array<engine::Ref<engine::Image>, 5> imgs;

    void start() override;
    // The sprite of star i at VIP level v.
    std::string starSprite(int i, int v) const;
};
