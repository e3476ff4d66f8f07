#pragma once
// The messages of the table core, on both channels: the stake options and a new table setting (the host's, between
// hands), a chat line, the invitation box, and the VIP step after the second hand.
#include <string>

#include "base/Gold.h"
#include "session/OutgoingMessage.h"

namespace TableSends {

// The service channel. The stake options for a new table or a new setting.
inline constexpr OutgoingMessage stakeOptions{SERVICE, "pctable"};
// The players to invite at stake "AG", and one invitation of the player "OID".
inline constexpr OutgoingMessage inviteList{SERVICE, "ivp", Fixed<0>{"T"}, Field<Gold::Amount>{"AG"}};
inline constexpr OutgoingMessage invite{SERVICE, "ivp", Fixed<1>{"T"}, Field<Gold::Id>{"OID"},
                                        Field<Gold::Amount>{"AG"}};
inline constexpr OutgoingMessage vipUp{SERVICE, "uvip", Fixed<1>{"vip"}};

// The table channel. A new stake "M" with its minimum gold "AG" (a family may add its own options after these).
inline constexpr OutgoingMessage setting{
    TABLE, "setting", TableStates::ANY, Field<int>{"M"}, Field<Gold::Amount>{"AG"}, Fixed<0>{"Vip"}, Fixed<0>{"T"}};
// The text of the selected-player label, as a chat line of the user's seat.
inline constexpr OutgoingMessage chatLine{TABLE, "chattable", TableStates::ANY, Field<QuotedText>{"Name"},
                                          Field<QuotedText>{"Data"}};

}  // namespace TableSends
