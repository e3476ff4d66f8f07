#pragma once
// The bob of the mark over a discard the user may eat: its child "Image" rises and falls 8 units once a second,
// with the time since the scene loaded.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class TalaCardHighLighting : public engine::Behaviour {
  public:
    static constexpr float AMPLITUDE = 8;

    engine::Ref<engine::Node> rect;

    void awake() override;
    void update() override;
};
