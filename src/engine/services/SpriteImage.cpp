/*
 * Finds the pixel size of a PNG or JPEG from its leading bytes and puts it, with the still encoded
 * bytes, into a SpriteImage. decodeImageHeader tries pngSize first and jpegSize second; each
 * checks its own signature and writes the size only when it returns true. No pixel is decoded, so
 * success says nothing about the picture data behind the header.
 */
#include "engine/services/SpriteImage.h"

#include <cstring>

namespace engine {

namespace {
// The casts come before the shifts because a byte promotes to a signed int, where shifting 0x80 or
// more by 24 would reach the sign bit. The bytes 00 00 01 00 give 256.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t be16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// PNG: 8-byte signature, then the IHDR chunk (length, "IHDR", width, height).
bool pngSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach to the end of the height: 8 signature, 4 length, 4 type, 4 width, 4 height.
    // The size test must stay first, as the comparisons read the buffer.
    if (b.size() < 24 || std::memcmp(b.data(), SIGNATURE, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    w = static_cast<int>(be32(b.data() + 16));
    h = static_cast<int>(be32(b.data() + 20));
    return true;
}

// JPEG: walk the segments to the first start-of-frame marker, which holds height then width.
bool jpegSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t i = 2;
    // Keeps i + 8, the low byte of the width, inside the buffer.
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        std::uint8_t marker = b[i + 1];
        // A marker may be preceded by extra 0xFF fill bytes; stepping by one makes the last of
        // them the marker's start.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        std::uint16_t length = be16(b.data() + i + 2);
        // C4, C8 and CC lie in the same range but do not start a frame.
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            h = be16(b.data() + i + 5);
            w = be16(b.data() + i + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker's, so a smaller value is
        // malformed. A length of 16 moves i from 2 to 20.
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}
}  // namespace

std::shared_ptr<SpriteImage> decodeImageHeader(const std::string& name,
                                               std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (!bytes) return nullptr;
    int w = 0, h = 0;
    if (!pngSize(*bytes, w, h) && !jpegSize(*bytes, w, h)) return nullptr;
    // A PNG size with its top bit set turns negative in the cast to int and is refused here
    // together with zero.
    if (w <= 0 || h <= 0) return nullptr;
    auto image = std::make_shared<SpriteImage>();
    image->name = name;
    image->width = image->rectWidth = w;
    image->height = image->rectHeight = h;
    image->encoded = std::move(bytes);
    return image;
}

}  // namespace engine
