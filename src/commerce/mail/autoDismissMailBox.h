#pragma once
// Put on the mail box of a table's top bar: the box shows only at a Xoc Dia table (8013) of a signed-in
// application; everywhere else its object hides itself when it starts.
#include "app/GameApplication.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"

class autoDismissMailBox : public engine::Behaviour {
  public:
    static constexpr int XOC_DIA = 8013;

    void start() override {
        node().setActive(GameApplication::IsInitialized() && GameApplication::connectionGameId() == XOC_DIA);
    }
};
