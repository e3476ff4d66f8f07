#pragma once
// A twinkle over 16 images: the children named 0 to 15 fade together from opaque to about a fifth of their
// opacity in 0.8 s, then start again.
#include <array>

#include "engine/Behaviour.h"

namespace engine {
class Node;
class Image;
}  // namespace engine

class changeAsao : public engine::Behaviour {
  public:
    std::array<engine::Node*, 16> list{};
    std::array<engine::Image*, 16> limg{};
    float dtime = 0;

    void start() override;
    void update() override;
    // One frame of the fade, `delta` seconds long.
    void step(float delta);
};
