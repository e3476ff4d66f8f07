/*
 * Turns hex dumps and text into byte vectors, and byte vectors back into hex, so that wire data
 * can be written and compared as readable strings.
 */
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace wiretest {

// "00 0A ff" -> {0x00, 0x0A, 0xFF}; blanks anywhere.
inline std::vector<uint8_t> bytes(std::string_view hex) {
    std::vector<uint8_t> out;
    // -1 means no first digit is waiting; 0 would not do, being a digit itself. "0 A" still gives
    // 0x0A.
    int high = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<uint8_t>(high * 16 + nibble));
            high = -1;
        }
    }
    return out;
}

inline std::string hex(const std::vector<uint8_t>& data) {
    std::string out;
    // The blank goes before all but the first byte, so empty data gives an empty string.
    for (std::size_t i = 0; i < data.size(); ++i) out += fmt::format("{}{:02X}", i ? " " : "", data[i]);
    return out;
}

inline std::vector<uint8_t> utf8(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace wiretest
