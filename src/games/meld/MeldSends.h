#pragma once
// The requests of the two meld games on the table channel. Their turn buttons never show to a watching user, so
// what they send is not sent while the user watches. Ta La's automatic lay has a dialog of its own as well, and
// Dummy's knock button keeps its state whatever the table's: both may go in any state.
#include "json/JSONNode.h"
#include "session/OutgoingMessage.h"

namespace MeldSends {

inline constexpr SendStates SEATED = TableStates::ANY & ~TableStates::VIEWING;

namespace TaLa {
// Discard the one card "C" ([code]); draw; eat the card "C" ([code]).
inline constexpr OutgoingMessage discard{TABLE, "dc", SEATED, Field<JSONNode>{"C"}};
inline constexpr OutgoingMessage draw{TABLE, "bc", SEATED};
inline constexpr OutgoingMessage eat{TABLE, "ac", SEATED, Field<JSONNode>{"C"}};
// Lay the chosen cards "Arr" ([[codes ascending]]), or let the server lay them.
inline constexpr OutgoingMessage lay{TABLE, "hc", SEATED, Field<JSONNode>{"Arr"}};
inline constexpr OutgoingMessage layForMe{TABLE, "autod", TableStates::ANY};
// Send the chosen cards "Arr" (codes ascending) onto the laid melds, or let the server choose them.
inline constexpr OutgoingMessage send{TABLE, "gc1", SEATED, Field<JSONNode>{"Arr"}};
inline constexpr OutgoingMessage sendForMe{TABLE, "autoa", SEATED};
}  // namespace TaLa

namespace Dummy {
// Draw; discard the cards "C" ([codes]).
inline constexpr OutgoingMessage draw{TABLE, "bc", SEATED};
inline constexpr OutgoingMessage discard{TABLE, "dc", SEATED, Field<JSONNode>{"C"}};
// Send the card "C" onto a meld, "T" 1 then 0.
inline constexpr OutgoingMessage send{TABLE, "gc", SEATED, Field<int>{"C"}, Field<int>{"T"}};
// Lay the chosen hand and row cards "Arr" (codes ascending), or let the server lay them.
inline constexpr OutgoingMessage lay{TABLE, "hc", SEATED, Field<JSONNode>{"Arr"}};
inline constexpr OutgoingMessage layForMe{TABLE, "autod", SEATED};
// Knock.
inline constexpr OutgoingMessage knock{TABLE, "finishU", TableStates::ANY};
}  // namespace Dummy

}  // namespace MeldSends
