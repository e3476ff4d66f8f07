#pragma once
// The Mau Binh requests: the hand submitted and taken back, and the jackpot asked for on either channel.
#include "json/JSONNode.h"
#include "session/OutgoingMessage.h"

namespace MauBinhSends {

// The hand as it lies, "Arr" the 13 Mau Binh codes (front row, middle row, back row); the submission taken back.
inline constexpr OutgoingMessage submit{TABLE, "fsc", TableStates::ANY, Field<JSONNode>{"Arr"}};
inline constexpr OutgoingMessage takeBack{TABLE, "ufsc", TableStates::ANY};
// The jackpot now, asked of the service; the jackpot switch of the table.
inline constexpr OutgoingMessage jackpot{SERVICE, "jackpot"};
inline constexpr OutgoingMessage jackpotSwitch{TABLE, "jackpot", TableStates::ANY};

}  // namespace MauBinhSends
