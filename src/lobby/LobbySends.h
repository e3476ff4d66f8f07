#pragma once
// The service messages of the lobby: a quick join, one at a stake, and the friends invited from the home screen.
// (The stake options for a new table are the table core's, TableSends::stakeOptions.)
#include <string>

#include "base/Gold.h"
#include "session/OutgoingMessage.h"

namespace LobbySends {

// A table of the game "gameid" for the user, at any stake.
inline constexpr OutgoingMessage quickJoin{SERVICE, "searchT", Field<int>{"gameid"}};
// A table at stake "M".
inline constexpr OutgoingMessage playAtStake{SERVICE, "playnow", Fixed<0>{"D"}, Field<Gold::Amount>{"M"},
                                             Fixed<0>{"S"}};
// The social network's friends invited, as the text "data".
inline constexpr OutgoingMessage invitedFriends{SERVICE, "inviteF", Field<std::string>{"data"}};

}  // namespace LobbySends
