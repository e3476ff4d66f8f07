#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace WireTest {

// The receive record of one frame, passed from one receive step to the next by the connection's receive loop.
// The socket it reads from stays with the connection: this library knows nothing of sockets.
class WirePacketInfo {
  public:
    // LENGTH field plus class id: the first read of every received frame.
    static constexpr int32_t HEADER_SIZE = 5;

    enum class STATE { header, packet };

    std::array<uint8_t, HEADER_SIZE> headerBuffer{};
    std::vector<uint8_t> packetBuffer;
    int32_t packetLength = 0;
    uint8_t classId = 0;
    STATE state = STATE::header;
    int32_t bytesLeft = 0;

    // Once headerBuffer holds the 5 header bytes: takes LENGTH and the class id, makes packetBuffer the size of the
    // whole frame with the header already in it, and sets bytesLeft to the payload still to come. Throws
    // Wire::DecodeError for a LENGTH below 5 or above the frame cap, before allocating anything.
    void readHeader();
};

}  // namespace WireTest
