#pragma once
// The roulette table's event bus. The table's cells, chip and command buttons, camera clips, ball, chip store and
// the service router raise these events; the table controller is the one handler of each. Handlers are owned
// subscriptions, so a controller that goes takes its handlers with it and an event raised outside the roulette
// scene reaches nobody. Every event is raised and handled on the main thread, synchronously.
#include "engine/Listeners.h"

namespace engine {
class Node;
}

namespace Roulette {

class EventSink {
  public:
    // A board cell was clicked, pressed or released.
    static inline engine::Listeners<engine::Node*> onCellClick, onCellPointDown, onCellPointUp;
    // The chip in hand: its value.
    static inline engine::Listeners<int> onChangeUnitBet;
    // The command buttons.
    static inline engine::Listeners<> onSendSpin, onRebetAndSpin, onDoubleBet, onDoubleRebet, onUndo, onClear, onRebet,
        onExit;
    // The total stake changed by this much (negative when stake is taken back).
    static inline engine::Listeners<int> onChangeBet;
    // The camera clips' ends and the ball at rest.
    static inline engine::Listeners<> onCamDown, onCamForward, onCamBack;
    // The server's answers: the spin (number, spin id, gold after the stake), the win, a gift.
    static inline engine::Listeners<int, std::int64_t, std::int64_t> onSpin;
    static inline engine::Listeners<std::int64_t> onFinish, onAMFinish;

    // How many handlers the 19 events hold in all (one per event while a table is open).
    static std::size_t handlerCount() {
        return onCellClick.size() + onCellPointDown.size() + onCellPointUp.size() + onChangeUnitBet.size() +
               onSendSpin.size() + onRebetAndSpin.size() + onDoubleBet.size() + onDoubleRebet.size() + onUndo.size() +
               onClear.size() + onRebet.size() + onExit.size() + onChangeBet.size() + onCamDown.size() +
               onCamForward.size() + onCamBack.size() + onSpin.size() + onFinish.size() + onAMFinish.size();
    }
};

}  // namespace Roulette
