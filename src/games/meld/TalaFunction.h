#pragma once
// The user's four turn buttons at a Ta La table, in a column beside the hand: arrange the hand ("btnXepbai"), discard
// ("btnDanhbai"), lay a meld ("btnHabai") and send cards onto laid melds ("btnGuibai"). The panel only switches
// them on and off; the user's seat binds what they do (ThisPlayer::initializeTaLaButtons). Showing a type only adds
// buttons, never hides one; only hideTaLaOnTurnFuntions hides. While the user watches, none shows.
//   type 1  discard          2  discard, lay          3  discard, send          4  discard, lay, send
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class TalaFunction : public engine::Behaviour {
  public:
    static constexpr const char* NODE = "TalaFunction";

    engine::Ref<engine::Button> btnHabai, btnDanhbai, btnXepbai, btnGuibai;

    // The panel's node with its buttons under the control layer, hidden; the component binds them.
    static TalaFunction& build(engine::Node& control);

    void awake() override;

    void showTaLaFuntionsOnTurn(int type);
    void hideTaLaOnTurnFuntions(bool onFinish);
};
