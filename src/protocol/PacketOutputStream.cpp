/*
 * Appends strings and arrays to the caller's buffer, built on the big-endian primitives of the
 * header.
 */
#include "protocol/PacketOutputStream.h"

#include <fmt/format.h>

#include "protocol/WireError.h"

namespace Wire {

void PacketOutputStream::saveString(std::string_view value) {
    // The limit is in bytes, not characters, because the prefix is a u16: 65535 still fits, while
    // 65536 would be cut to 0.
    if (value.size() > STRING_MAX_BYTES) {
        throw EncodeError(fmt::format("String byte length is too long: bytes = {}, max allowed = {}", value.size(),
                                      STRING_MAX_BYTES));
    }
    saveUnsignedShort(static_cast<uint16_t>(value.size()));
    writer.insert(writer.end(), value.begin(), value.end());
}

void PacketOutputStream::saveArray(std::span<const uint8_t> bytes) {
    writer.insert(writer.end(), bytes.begin(), bytes.end());
}

void PacketOutputStream::saveArray(std::span<const int32_t> values) {
    for (int32_t value : values) saveInt(value);
}

void PacketOutputStream::saveArray(std::span<const std::string> values) {
    for (const std::string& value : values) saveString(value);
}

}  // namespace Wire
