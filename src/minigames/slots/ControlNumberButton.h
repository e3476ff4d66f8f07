#pragma once
// A line-count button beside the reels: its label is its number of paylines (1..9); a click plays that many.
#include <string>

#include "minigames/slots/ReeloraScene.h"

class ControlNumberButton : public ReeloraScene {
  public:
    void start() override;
    void choose();

    std::string number;
    engine::Ref<engine::Button> numberButton;
};
