#pragma once
// The requests of the betting tables (Poker, Xi To, Lieng, 9K) on the table channel. None waits for a state of
// the table: the turn panel says when its buttons may be pressed.
#include "base/Gold.h"
#include "session/OutgoingMessage.h"

namespace BettingSends {

// Fold; call, or check when nothing is owed; raise or bet "M"; all in.
inline constexpr OutgoingMessage fold{TABLE, "bd", TableStates::ANY};
inline constexpr OutgoingMessage callOrCheck{TABLE, "bt", TableStates::ANY};
inline constexpr OutgoingMessage raise{TABLE, "bm", TableStates::ANY, Field<Gold::Amount>{"M"}};
inline constexpr OutgoingMessage allIn{TABLE, "ba", TableStates::ANY};
// Leave at the end of the hand (the leave button's request).
inline constexpr OutgoingMessage leaveAfterHand{TABLE, "autoExit", TableStates::ANY};
// Xi To: the opening card "C" (a Xi To code) to show face up.
inline constexpr OutgoingMessage faceUp{TABLE, "fc", TableStates::ANY, Field<int>{"C"}};

}  // namespace BettingSends
