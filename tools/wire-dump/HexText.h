#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wiredump {

// Hex digits in pairs, with any white space between or inside the pairs. Throws std::invalid_argument naming the
// offending character or an odd digit count.
std::vector<uint8_t> parseHex(std::string_view text);

}  // namespace wiredump
