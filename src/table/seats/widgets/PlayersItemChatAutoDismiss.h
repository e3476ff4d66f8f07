#pragma once
// One line of a seat's chat bubble: it goes by itself PlayersChatAutoDismiss::SHOW_SECONDS after it was made.
#include "engine/Behaviour.h"

class PlayersItemChatAutoDismiss : public engine::Behaviour {
  public:
    float showedTime = 0;

    void start() override { showedTime = 0; }
    void fixedUpdate() override;
};
