#pragma once
// The betting tables' controls, which their scene builds in the control layer's "GamePanel" (it fills the layer,
// so they stand where the layer's own controls stand), all hidden until a turn shows them:
//   PokerFuntionsOnTurn       the user's turn buttons btn_f1 fold, btn_f2 check or call, btn_f3 bet, raise or
//                             all-in, at the bottom right between the user's plate and the edge
//   PokerFuntionsOthersTurn   the pre-select panel in the same place, shown while another seat acts
//   RaiseOptionControl        the raise slider above the third button
#include <string>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "games/betting/PokerFuntionsOthersTurn.h"

class RaiseOptionControl;

namespace engine {
class Button;
class Node;
}  // namespace engine

class BettingControls {
  public:
    // The betting rows (the user's turn buttons, the pre-select buttons) stand at the bottom right: the row's middle
    // this far from the right edge and above the bottom, between the user's plate and the edge.
    static constexpr float BETTING_ROW_RIGHT = 276, BETTING_ROW_Y = 34;

    // The three controls, hidden, in `holder`, in the order they are drawn; once.
    void build(engine::Node& holder);
    bool built() const { return static_cast<bool>(PokerFuntionsOnTurn); }

    // The betting buttons of the user's turn: 0 check and bet, 1 call and raise, 2 all-in only.
    void showPokerFuntionsOnTurn(int CheckCallOrAllIn);
    void showPokerFuntionsOthersTurn(int CheckCallOrAllIn);
    // The turn buttons and the pre-select panel hidden, the action chosen ahead dropped.
    void hidePokerFunctionsOnFinish();
    // A new series of bets: the action chosen ahead for the last one is dropped.
    void dropPokerPreselection();
    void updateRaiseOptionPoker(Gold::Amount minStake, Gold::Amount maxStake);
    Gold::Amount getPokerStakeValue() const;
    // The action the user chose ahead on the pre-select panel (none when there is no panel).
    PokerFuntionsOthersTurn::AutoState getAutoState() const;
    // The pre-select panel's component on "PokerFuntionsOthersTurn", or none.
    PokerFuntionsOthersTurn* othersTurnPanel() const;

    engine::Ref<RaiseOptionControl> raiseOptionControl;
    engine::Ref<engine::Node> pokerFuntionsOthersTurn;
    engine::Ref<engine::Node> PokerFuntionsOnTurn;
    engine::Ref<engine::Button> btn_f1, btn_f2, btn_f3;

    // Captions of the betting buttons.
    std::string sprite_btn_fold = "sprite_btn_fold", sprite_btn_check = "sprite_btn_check",
                sprite_btn_call = "sprite_btn_call", sprite_btn_bet = "sprite_btn_bet",
                sprite_btn_raise = "sprite_btn_raise", sprite_btn_confirm = "sprite_btn_confirm",
                sprite_btn_allin = "sprite_btn_allin";

  private:
    void setBettingButton(engine::Button& button, const std::string& sprite, const std::string& caption);
};
