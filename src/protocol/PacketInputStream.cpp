/*
 * Reads strings, arrays and counts by moving a cursor over a borrowed frame, with take as the
 * single place where bytes are checked and consumed.
 */
#include "protocol/PacketInputStream.h"

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include <algorithm>

#include "protocol/WireError.h"

namespace Wire {

std::span<const uint8_t> PacketInputStream::take(std::size_t bytes) {
    // Comparing with remaining() avoids a sum that could overflow, and a failed request leaves
    // position where it was.
    if (bytes > remaining()) {
        throw DecodeError(fmt::format("Unexpected end of data: want {} bytes, available: {}", bytes, remaining()));
    }
    std::span<const uint8_t> out = reader.subspan(position, bytes);
    position += bytes;
    return out;
}

std::string PacketInputStream::loadString() {
    std::size_t count = loadUnsignedShort();
    std::span<const uint8_t> bytes = take(count);
    if (!utf8::is_valid(bytes.begin(), bytes.end())) {
        // take has already moved past the text, so position - count is where the text begins, just
        // after its two count bytes.
        throw DecodeError(fmt::format("Malformed UTF-8 in string at offset {}", position - count));
    }
    return std::string(bytes.begin(), bytes.end());
}

void PacketInputStream::loadByteArray(std::span<uint8_t> block) {
    std::span<const uint8_t> bytes = take(block.size());
    std::copy(bytes.begin(), bytes.end(), block.begin());
}

void PacketInputStream::loadIntArray(std::span<int32_t> values) {
    for (int32_t& value : values) value = loadInt();
}

void PacketInputStream::loadStringArray(std::span<std::string> values) {
    for (std::string& value : values) value = loadString();
}

std::size_t PacketInputStream::loadCount(std::size_t minElementBytes) {
    int32_t count = loadInt();
    if (count < 0) throw DecodeError(fmt::format("Negative count: {}", count));
    // An element is charged at least one byte, even if the caller passes 0. With 12 bytes left and
    // 4 per element, a count of 3 passes and 4 throws.
    std::size_t need = static_cast<std::size_t>(count) * std::max<std::size_t>(minElementBytes, 1);
    if (need > remaining()) {
        throw DecodeError(fmt::format("Unexpected end of data: count {} needs at least {} bytes, available: {}", count,
                                      need, remaining()));
    }
    return static_cast<std::size_t>(count);
}

}  // namespace Wire
