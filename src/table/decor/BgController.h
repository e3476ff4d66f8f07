#pragma once
// The table background of the game: the floor at a game on the bowl's art (the catalogue's bowlArt), the felt at
// every other, once the application is signed in.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class BgController : public engine::Behaviour {
  public:
    void start() override;

    engine::Ref<engine::Node> bgtienlen, bgfloor;
};
