#pragma once
// Picks the edition's background when its scene starts: Sablon's `bgSB`; in GKR the Xoc Dia lobby's `bgKR_xocdia`
// (game id 8013 in the lobby scene), else `bgKR`; other editions none.
#include "app/Edition.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class BgControl : public engine::Behaviour {
  public:
    void start() override;

    engine::Ref<engine::Node> bgSB, bgKR, bgKR_xocdia;
    // The build's edition; settable to look at another edition's choice.
    GameApp edition;

    BgControl();
};
