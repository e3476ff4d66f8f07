#pragma once

#include <cstdint>

namespace Wire {

// Frame: LENGTH (i32, big-endian, counts the whole frame) | class id (u8) | payload.
inline constexpr int32_t FRAME_HEADER_SIZE = 5;

// The server's largest frames (table lists) stay far below this; anything larger is treated as garbage before a
// single byte is allocated for it.
inline constexpr int32_t MAX_FRAME_LENGTH = 1 << 24;

// Throws DecodeError when a received LENGTH cannot belong to a frame: below the header size or above the cap.
void checkFrameLength(int32_t length);

}  // namespace Wire
