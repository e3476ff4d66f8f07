#pragma once
// The Chan requests on the table channel. The turn buttons never show to a watching user, so their messages are
// not sent while the user watches; the win declaration's may go in any state.
#include "session/OutgoingMessage.h"

namespace ChanSends {

inline constexpr SendStates SEATED = TableStates::ANY & ~TableStates::VIEWING;

// Draw; eat the card "C"; discard the card "C"; pass.
inline constexpr OutgoingMessage draw{TABLE, "bc", SEATED};
inline constexpr OutgoingMessage eat{TABLE, "ac", SEATED, Field<int>{"C"}};
inline constexpr OutgoingMessage discard{TABLE, "dc", SEATED, Field<int>{"C"}};
inline constexpr OutgoingMessage pass{TABLE, "np", SEATED};
// A chíu: the server's "cc" offer sent back as it came, with all its keys.
inline constexpr OutgoingMessage chiu{TABLE, "cc", SEATED};
// The chíu offer refused (pressed, or left for its seconds).
inline constexpr OutgoingMessage cancelChiu{TABLE, "ccc", SEATED};
// The win declared: the positions "S" (1-based) of the patterns chosen; or declared by the server.
inline constexpr OutgoingMessage declare{TABLE, "fg", TableStates::ANY, Field<JSONNode>{"S"}};
inline constexpr OutgoingMessage declareForMe{TABLE, "autoX", TableStates::ANY};

}  // namespace ChanSends
