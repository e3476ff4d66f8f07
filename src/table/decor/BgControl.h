#pragma once
// Picks the edition's background when its scene starts: Sablon's `bgSB`; in GKR the lobby of a game on the bowl's
// art (the catalogue's bowlArt) `bgKR_bowl`, else `bgKR`; other editions none.
#include "app/Edition.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class BgControl : public engine::Behaviour {
  public:
    void start() override;

    engine::Ref<engine::Node> bgSB, bgKR, bgKR_bowl;
    // The build's edition; settable to look at another edition's choice.
    GameApp edition;

    BgControl();
};
