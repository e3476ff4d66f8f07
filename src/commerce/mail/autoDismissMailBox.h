#pragma once
// Put on the mail box of a table's top bar: the box shows only at a table on the bowl's art (Xoc Dia's) of a
// signed-in application; everywhere else its object hides itself when it starts.
#include "app/GameApplication.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "session/GameType.h"

class autoDismissMailBox : public engine::Behaviour {
  public:
    void start() override {
        node().setActive(GameApplication::IsInitialized() &&
                         GameCatalogue::of(GameApplication::connectionGameId()).bowlArt);
    }
};
