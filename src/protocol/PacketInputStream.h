#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Wire {

// Big-endian reader of the primitive field encodings over one frame. Every read checks what remains first and
// throws DecodeError rather than return short, zero-filled or partly read data.
class PacketInputStream {
  public:
    explicit PacketInputStream(std::span<const uint8_t> reader) : reader(reader) {}

    uint8_t loadByte() { return take(1)[0]; }
    uint8_t loadUnsignedByte() { return take(1)[0]; }
    int16_t loadShort() { return static_cast<int16_t>(loadBigEndian(2)); }
    uint16_t loadUnsignedShort() { return static_cast<uint16_t>(loadBigEndian(2)); }
    int32_t loadInt() { return static_cast<int32_t>(loadBigEndian(4)); }
    int64_t loadLong() { return static_cast<int64_t>(loadBigEndian(8)); }
    bool loadBool() { return take(1)[0] != 0; }

    // u16 byte count, then strict UTF-8 (overlong forms, surrogates and truncated sequences fail).
    std::string loadString();

    // Fill the whole given block or array, in wire order.
    void loadByteArray(std::span<uint8_t> block);
    void loadIntArray(std::span<int32_t> values);
    void loadStringArray(std::span<std::string> values);

    // Reads the i32 count of a composite field and checks, before the caller reserves anything, that it is not
    // negative and that count elements of at least minElementBytes each fit in what remains.
    std::size_t loadCount(std::size_t minElementBytes);

    std::size_t remaining() const { return reader.size() - position; }
    std::size_t offset() const { return position; }

  private:
    std::span<const uint8_t> take(std::size_t bytes);
    uint64_t loadBigEndian(int bytes) {
        uint64_t value = 0;
        for (uint8_t byte : take(static_cast<std::size_t>(bytes))) value = (value << 8) | byte;
        return value;
    }

    std::span<const uint8_t> reader;
    std::size_t position = 0;
};

}  // namespace Wire
