#pragma once
// The Tien Len and Sam requests on the table channel. None waits for a state of the table: the turn buttons and
// the Sam question say when they may be pressed.
#include "json/JSONNode.h"
#include "session/OutgoingMessage.h"

namespace SheddingSends {

// Pass; play the selected cards "Arr" (Tien Len codes, in hand order; empty when none is selected).
inline constexpr OutgoingMessage pass{TABLE, "cc", TableStates::ANY};
inline constexpr OutgoingMessage play{TABLE, "dc", TableStates::ANY, Field<JSONNode>{"Arr"}};
// Sam: the user's seat "N" declares ("sam" 2) or declines (1).
inline constexpr OutgoingMessage samAnswer{TABLE, "asam", TableStates::ANY, Field<QuotedText>{"N"},
                                           Field<std::string>{"sam"}};

}  // namespace SheddingSends
