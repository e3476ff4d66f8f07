#pragma once
// Reading the football and lottery web services' replies: plain JSON text as received, refused (and logged)
// past MAX_REPLY bytes or when it is no JSON.
#include <cstddef>
#include <optional>
#include <string>

#include "json/JSONNode.h"

namespace BetReplies {

inline constexpr std::size_t MAX_REPLY = 2u << 20;

// The parsed reply; none when it is too long or no JSON. `what` names the reply in the log line.
std::optional<JSONParseResult> read(const std::string& body, const char* what);

}  // namespace BetReplies
