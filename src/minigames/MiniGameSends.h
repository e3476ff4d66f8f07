#pragma once
// The service messages of the mini-games: a football bet, a lottery bet, a slot spin and the end of its bonus game.
#include <string>

#include "base/Gold.h"
#include "session/OutgoingMessage.h"

namespace MiniGameSends {

// Gold "AG" on choice "Bet" (1 home, 2 draw, 3 away) of the match "ID".
inline constexpr OutgoingMessage footballBet{SERVICE, "fb", Field<Gold::Amount>{"AG"}, Field<int>{"Bet"},
                                             Field<Gold::Id>{"ID"}};
// A bet of kind "T" ("35" or "75") of gold "AG" on the two-digit number "N".
inline constexpr OutgoingMessage lotteryBet{SERVICE, "xs", Field<std::string>{"T"}, Field<Gold::Amount>{"AG"},
                                            Field<std::string>{"N"}};
// A spin of "R" paylines at a bet of "U" a line.
inline constexpr OutgoingMessage slotSpin{SERVICE, "slotstart", Field<int>{"R"}, Field<Gold::Amount>{"U"}};
inline constexpr OutgoingMessage slotBonusDone{SERVICE, "slotminifinish"};

}  // namespace MiniGameSends
