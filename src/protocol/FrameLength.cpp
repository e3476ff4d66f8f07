/*
 * Bounds a received frame length at both ends: 5 and 16777216 pass, 4 and 16777217 throw.
 */
#include "protocol/FrameLength.h"

#include <fmt/format.h>

#include "protocol/WireError.h"

namespace Wire {

void checkFrameLength(int32_t length) {
    if (length > MAX_FRAME_LENGTH) throw DecodeError(fmt::format("Packet too large: {}", length));
    if (length < FRAME_HEADER_SIZE) throw DecodeError(fmt::format("Packet too small: {}", length));
}

}  // namespace Wire
