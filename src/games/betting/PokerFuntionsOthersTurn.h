#pragma once
// The betting tables' pre-select panel, shown while another seat has the turn: four buttons that choose ahead what
// the user's seat does when its turn comes (fold; check, else fold; check; call whatever it costs). A tap chooses,
// a tap on the chosen button drops the choice, a tap on another moves it. The panel is drawn for the user's mode:
// 0 nothing to call, 1 a call is needed (the check button reads "call" but still chooses check), 2 only all-in
// is possible (fold and all-in only). A choice survives the other seats' turns of its series of bets and is read
// once, at the user's (the panel shown again from hidden starts without one); it goes at the hand's end and when a
// new series of bets opens.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class PokerFuntionsOthersTurn : public engine::Behaviour {
  public:
    enum class AutoState { none = 0, fold = 1, checkorask = 2, checkorfold = 3, callany = 4, allin = 5 };
    static const char* nameOf(AutoState state);
    // The panel's node in `holder` (the betting controls' place in the control layer), hidden, with its four
    // buttons.
    static engine::Node& build(engine::Node& holder);

    void awake() override;

    // Another seat's turn, the user's mode `s`: from hidden the panel starts without a choice; already showing
    // it is drawn again for the new mode, the choice kept and marked.
    void show(int s);
    void hide();
    // The choice dropped, the panel left as it is (what was chosen for one series of bets is no answer to the
    // next one's, nor to the next hand's).
    void dropChoice();
    bool showing() const;
    void applySpriteState();
    void auto_fold();
    void auto_checkorfold();
    void auto_check();
    void auto_callany();
    void cancel_auto_fold();
    void cancel_auto_checkorfold();
    void cancel_auto_check();
    void cancel_auto_callany();

    engine::Ref<engine::Button> f1, f2, f3, f4;
    std::string sprite_sbtn_fold = "sprite_sbtn_fold", sprite_sbtn_fold_selected = "sprite_sbtn_fold_selected",
                sprite_sbtn_check = "sprite_sbtn_check", sprite_sbtn_check_selected = "sprite_sbtn_check_selected",
                sprite_sbtn_checkfold = "sprite_sbtn_checkfold",
                sprite_sbtn_checkfold_selected = "sprite_sbtn_checkfold_selected",
                sprite_sbtn_call = "sprite_sbtn_call", sprite_sbtn_call_selected = "sprite_sbtn_call_selected",
                sprite_allin = "sprite_allin";
    int CheckCallOrAllIn = 0;
    AutoState autoState = AutoState::none;

  private:
    void bindButtons();
    // Draws the buttons, then marks `button` chosen with `picture` (its tap now drops the choice).
    void choose(engine::Ref<engine::Button>& button, const std::string& picture, AutoState state);
    void cancel();
    bool bound_ = false;
};
