#pragma once
// The animation of a symbol copy or a bonus item: once switched on, its looping sprite clip plays whenever its
// node shows (a clip stops while its node is hidden, and the win cycle hides and shows the copies in turn).
#include "engine/Behaviour.h"

class SlotAnimation : public engine::Behaviour {
  public:
    void switchOn(bool on);
    bool on() const { return on_; }
    void onEnable() override;

  private:
    void apply();
    bool on_ = false;
};
