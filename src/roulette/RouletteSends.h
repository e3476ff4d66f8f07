#pragma once
// The service messages of the roulette: the bets of a spin, and the end of a spin's playback.
#include <string>

#include "base/Gold.h"
#include "session/OutgoingMessage.h"

namespace RouletteSends {

// The bets as two semicolon lists in the same order: the amounts "OV" and the numbers "Num" ("100;50;", "7;0;").
inline constexpr OutgoingMessage bets{SERVICE, "rlm", Field<std::string>{"OV"}, Field<std::string>{"Num"}};
// The spin "id" has been played back.
inline constexpr OutgoingMessage spinShown{SERVICE, "frl", Field<Gold::Id>{"id"}};

}  // namespace RouletteSends
