#pragma once
// The user's three buttons at a Tien Len or Sam table (also carried by the Xoc Dia scene): pass ("function1"),
// deselect every card ("function2") and play the selected cards ("function3"). The panel only shows and hides
// them; the user's seat binds what they do (ThisPlayer::initializeTienlenButtons). Each button carries a Blinking2
// whose first sprite is the button's resting picture, which the button shows when the panel starts.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

class TienLenFunctions : public engine::Behaviour {
  public:
    static constexpr const char* NODE = "TienLenFunctions";

    engine::Ref<engine::Button> function1, function2, function3;

    void awake() override;
    void start() override;

    // The user's turn: the panel with pass and play, and deselect exactly while a hand card is selected. The
    // argument is the betting panels' mode, which this panel does not use.
    void showTienLenFuntionsOnTurn(int CheckCallOrAllIn = 0);
    // Pass and play go; deselect too when `an_bo_chon`.
    void hideTienLenOnTurnFuntions(bool an_bo_chon);
    // The deselect button follows the hand's selection (and the panel shows with it).
    void showDeselect(bool anySelected);
    // Binds the three buttons by name, once.
    void bindButtons();

  private:
    bool bound_ = false;
};
