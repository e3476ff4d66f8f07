#pragma once
// The table background of the game: the Xoc Dia floor at game id 8013, the felt at every other, once the
// application is signed in.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class BgController : public engine::Behaviour {
  public:
    void start() override;

    engine::Ref<engine::Node> bgtienlen, bgxocdia;
};
