#pragma once
// Byte helpers shared by the scenario parser, the game server and the recorder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

using Bytes = std::vector<std::uint8_t>;

// 0..15 for a hex digit, -1 for any other character.
int hexDigitValue(char c);

// Reads hex digits, ignoring blanks, so a scenario can write "00 00 00 09 07". Throws std::invalid_argument on an
// odd count or a character that is not a hex digit.
Bytes parseHex(std::string_view text);

// Lower-case hex with a blank between bytes: the form the record uses for bytes it cannot decode.
std::string toHex(const std::uint8_t* data, std::size_t size);
inline std::string toHex(const Bytes& bytes) {
    return toHex(bytes.data(), bytes.size());
}

inline std::uint32_t readBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

inline void writeBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

std::string base64Encode(std::string_view data);

}  // namespace devserver
