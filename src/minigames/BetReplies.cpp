/*
 * Checks a reply's size before the parser sees the text, and turns either refusal into a logged
 * warning and an empty result.
 */
#include "minigames/BetReplies.h"

#include <fmt/format.h>

#include "base/Debug.h"

namespace BetReplies {

std::optional<JSONParseResult> read(const std::string& body, const char* what) {
    // The limit is inclusive: a body of exactly 2,097,152 bytes is still parsed.
    if (body.size() > MAX_REPLY) {
        Debug::LogWarning(fmt::format("{}: a reply of {} bytes is not read", what, body.size()));
        return std::nullopt;
    }
    auto result = JSONNode::parse(body);
    if (!result) {
        Debug::LogWarning(fmt::format("{}: the reply is not JSON ({})", what, result.error()));
        return std::nullopt;
    }
    return result;
}

}  // namespace BetReplies
