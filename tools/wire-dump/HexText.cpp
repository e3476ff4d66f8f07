/*
 * Turns hex text into bytes in one pass, pairing digits across any white space and throwing on the
 * first character that is neither.
 */
#include "HexText.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

namespace wiredump {

std::vector<uint8_t> parseHex(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 2);
    // The pending first digit of a pair, or -1 when none waits. For "1F" it holds 1, then 1 << 4 |
    // 15 gives 31.
    int high = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) continue;
        if (!std::isxdigit(c)) {
            throw std::invalid_argument(fmt::format("not a hex digit at character {}: '{}'", i, static_cast<char>(c)));
        }
        int nibble = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<uint8_t>(high << 4 | nibble));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

}  // namespace wiredump
