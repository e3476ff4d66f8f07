#pragma once
// The Xoc Dia requests on the table channel. None waits for a state of the table: a door bet outside a hand is
// refused on the panel itself, with its notice, and the re-bet, double and banker buttons send in any state.
#include <string>

#include "session/OutgoingMessage.h"

namespace XocDiaSends {

// Amount "M" on door "N": one amount and one door, or two semicolon lists in the same order ("100;200;", "1;4;").
inline constexpr OutgoingMessage bet{TABLE, "bet", TableStates::ANY, Field<std::string>{"M"}, Field<std::string>{"N"}};
// Every bet of the user taken back ("N" the whole number 0).
inline constexpr OutgoingMessage unbet{TABLE, "unbet", TableStates::ANY, Fixed<0>{"N"}};
// Ask to be the banker, and give it up.
inline constexpr OutgoingMessage dealer{TABLE, "dealer", TableStates::ANY};
inline constexpr OutgoingMessage cancelDealer{TABLE, "canceldealer", TableStates::ANY};
// The banker's door for sale, the sale cancelled, and the door on sale bought.
inline constexpr OutgoingMessage sellDoor{TABLE, "sellbet", TableStates::ANY};
inline constexpr OutgoingMessage cancelSale{TABLE, "cancelsell", TableStates::ANY};
inline constexpr OutgoingMessage buyDoor{TABLE, "buybet", TableStates::ANY};
// Leave at the end of the hand (the leave button's request).
inline constexpr OutgoingMessage leaveAfterHand{TABLE, "autoExit", TableStates::ANY};

}  // namespace XocDiaSends
