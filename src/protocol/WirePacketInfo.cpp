/*
 * Turns the 5 header bytes of a frame into the buffer and sizes for reading its payload: 00 00 00
 * 09 07 gives length 9, class id 7 and 4 bytes left.
 */
#include "protocol/WirePacketInfo.h"

#include <algorithm>

#include "protocol/FrameLength.h"

namespace WireTest {

void WirePacketInfo::readHeader() {
    int32_t length = static_cast<int32_t>((uint32_t{headerBuffer[0]} << 24) | (uint32_t{headerBuffer[1]} << 16) |
                                          (uint32_t{headerBuffer[2]} << 8) | uint32_t{headerBuffer[3]});
    // Must precede the allocation and the copy, which needs room for at least 5 bytes.
    Wire::checkFrameLength(length);
    packetLength = length;
    classId = headerBuffer[4];
    packetBuffer.assign(static_cast<std::size_t>(length), 0);
    std::copy(headerBuffer.begin(), headerBuffer.end(), packetBuffer.begin());
    bytesLeft = length - HEADER_SIZE;
}

}  // namespace WireTest
