#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Wire {

// Big-endian writer of the primitive field encodings. Appends to a buffer owned by the caller; the stream itself
// keeps nothing but that buffer and whether client-only trailing fields are written (see writesClientFields).
class PacketOutputStream {
  public:
    static constexpr std::size_t STRING_MAX_BYTES = 65535;

    explicit PacketOutputStream(std::vector<uint8_t>& writer, bool clientFields = true)
        : writer(writer), clientFields(clientFields) {}

    void saveByte(uint8_t value) { writer.push_back(value); }
    void saveUnsignedByte(uint8_t value) { writer.push_back(value); }
    void saveShort(int16_t value) { saveBigEndian(static_cast<uint16_t>(value), 2); }
    void saveUnsignedShort(uint16_t value) { saveBigEndian(value, 2); }
    void saveInt(int32_t value) { saveBigEndian(static_cast<uint32_t>(value), 4); }
    void saveLong(int64_t value) { saveBigEndian(static_cast<uint64_t>(value), 8); }
    void saveBool(bool value) { writer.push_back(value ? 1 : 0); }

    // u16 byte count, then the UTF-8 bytes. Throws EncodeError above STRING_MAX_BYTES, writing nothing.
    void saveString(std::string_view value);

    // Elements only: the count in front of them is the packet's own business.
    void saveArray(std::span<const uint8_t> bytes);
    void saveArray(std::span<const int32_t> values);
    void saveArray(std::span<const std::string> values);

    // The client ends every transport packet it sends with an extra field the server expects; a frame built as
    // the server would send it (devserver, tests) leaves it out.
    bool writesClientFields() const { return clientFields; }

    std::size_t size() const { return writer.size(); }

  private:
    void saveBigEndian(uint64_t value, int bytes) {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            writer.push_back(static_cast<uint8_t>(value >> shift));
    }

    std::vector<uint8_t>& writer;
    bool clientFields;
};

}  // namespace Wire
