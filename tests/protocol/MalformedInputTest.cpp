/*
 * Feeds damaged frames and headers to the decoder and checks two things: the exact kind of
 * failure, and that a false length or count does not make it reserve memory of that size. The
 * first test sends whole blocks through WireSerializer::unpack, the second sends five-byte headers
 * through WirePacketInfo::readHeader. In both, an AllocationProbe lives just around the call under
 * test, so the test's own buffers are not counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "AllocationProbe.h"
#include "WireTestUtil.h"
#include "protocol/WirePacketInfo.h"
#include "protocol/WireSerializer.h"

namespace {

using wiretest::AllocationProbe;
using wiretest::bytes;

// Room for the error message and small objects, yet far below the counts claimed in the table,
// which go up to 2147483647.
constexpr std::size_t ALLOCATION_CEILING = 64 * 1024;

TEST(MalformedInput, EveryMalformedFrameFailsWithoutCrashOrLargeAllocation) {
    struct Case {
        std::string name;
        std::string frame;
        std::string error;  // exact message, or a prefix when it ends with "*"
    };
    // The first four bytes are LENGTH, which counts itself, and the fifth is the class id.
    // "available" in the messages counts what follows LENGTH: nine bytes sent for a LENGTH of 10
    // leave 5. The table count just beyond the frame claims two tables of at least 16 bytes with
    // 16 bytes left, so one would fit and two do not. In the integer array, 40 00 00 00 elements
    // of 4 bytes come to 2^32, which a 32-bit product would turn into 0.
    const Case cases[] = {
        {"block shorter than LENGTH field", "00 00 00", "Unexpected end of data*"},
        {"LENGTH above 16 MiB", "01 00 00 01 64 00 00 00 01", "Packet too large: 16777217"},
        {"LENGTH at int max", "7F FF FF FF 64", "Packet too large: 2147483647"},
        {"negative LENGTH", "FF FF FF FF 07 00 00 00 01", "Packet too small: -1"},
        {"LENGTH shorter than the header", "00 00 00 04 07 00 00 00 01", "Packet too small: 4"},
        {"frame shorter than LENGTH", "00 00 00 0A 07 00 00 00 01",
         "Packet not fully read! Want 10 bytes, available: 5"},
        {"unknown class id", "00 00 00 05 09", "Unknown class id: 9"},
        {"field past LENGTH though the block goes on", "00 00 00 08 07 00 00 00 01", "Unexpected end of data*"},
        {"negative byte count", "00 00 00 11 64 00 00 00 01 00 00 00 02 FF FF FF FF", "Negative count: -1"},
        {"byte count far beyond the frame", "00 00 00 11 64 00 00 00 01 00 00 00 02 7F FF FF FF",
         "Unexpected end of data*"},
        {"negative list count", "00 00 00 09 99 80 00 00 00", "Negative count: -2147483648"},
        {"table count far beyond the frame", "00 00 00 09 99 7F FF FF FF", "Unexpected end of data*"},
        {"table count just beyond the frame",
         "00 00 00 19 99 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00", "Unexpected end of data*"},
        {"nested parameter count beyond the frame",
         "00 00 00 19 99 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 7F FF FF FF", "Unexpected end of data*"},
        {"integer array count beyond the frame", "00 00 00 0D 2A 00 00 00 01 40 00 00 00", "Unexpected end of data*"},
        {"string array count beyond the frame", "00 00 00 11 95 00 00 00 01 00 00 00 00 10 00 00 00",
         "Unexpected end of data*"},
        {"string count beyond the frame", "00 00 00 0C 0E 00 00 00 01 FF FF 41", "Unexpected end of data*"},
        {"truncated UTF-8 sequence", "00 00 00 0C 0E 00 00 00 01 00 01 C3", "Malformed UTF-8*"},
        {"overlong UTF-8 form", "00 00 00 0D 0E 00 00 00 01 00 02 C0 AF", "Malformed UTF-8*"},
        {"UTF-8 surrogate", "00 00 00 0E 0E 00 00 00 01 00 03 ED A0 80", "Malformed UTF-8*"},
        {"UTF-8 above U+10FFFF", "00 00 00 0F 0E 00 00 00 01 00 04 F4 90 80 80", "Malformed UTF-8*"},
        {"byte FF in a string", "00 00 00 0C 0E 00 00 00 01 00 01 FF", "Malformed UTF-8*"},
        {"bad enum inside a list element",
         "00 00 00 1E 27 00 00 00 01 00 00 00 00 01 00 00 00 01 00 09 00 00 00 07 00 00 00 00 00 00",
         "Invalid enum value for PlayerStatus: 9"},
        {"inline record cut short", "00 00 00 0F 0F 00 00 00 01 02 00 00 00 00 09 00 00", "Unexpected end of data*"},
    };
    const Wire::WireSerializer serializer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> frame = bytes(c.frame);
        // Stays empty when unpack accepts the frame, and then matches none of the expected texts,
        // so a missing failure is caught too.
        std::string message;
        std::size_t largest = 0;
        {
            AllocationProbe probe;
            try {
                serializer.unpack(frame);
            } catch (const Wire::DecodeError& e) {
                message = e.what();
            }
            // Read while the probe is still alive and copied out, since the checks below allocate
            // strings of their own.
            largest = probe.largest();
        }
        // The star is cut off both lengths: "Unexpected end of data*" compares the first 22
        // characters and leaves the rest of the message free.
        if (c.error.back() == '*') {
            EXPECT_EQ(message.substr(0, c.error.size() - 1), c.error.substr(0, c.error.size() - 1)) << message;
        } else {
            EXPECT_EQ(message, c.error);
        }
        EXPECT_LT(largest, ALLOCATION_CEILING);
    }
}

TEST(MalformedInput, ReceivedHeaderOutsideTheFrameBoundsAllocatesNothing) {
    struct Case {
        std::string header;
        std::string error;  // empty: accepted
    };
    // The accepted rows are the two edges: 5, a header with no payload, and 16777216, which is 16
    // MiB exactly. One more or one less is refused.
    const Case cases[] = {
        {"01 00 00 01 64", "Packet too large: 16777217"},
        {"7F FF FF FF 64", "Packet too large: 2147483647"},
        {"00 00 00 04 64", "Packet too small: 4"},
        {"80 00 00 00 64", "Packet too small: -2147483648"},
        {"00 00 00 05 12", ""},
        {"01 00 00 00 64", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        WireTest::WirePacketInfo info;
        const std::vector<uint8_t> header = bytes(c.header);
        std::copy(header.begin(), header.end(), info.headerBuffer.begin());
        std::string message;
        {
            // Placed outside the try so that it is still alive in the handler, where its maximum
            // is read.
            AllocationProbe probe;
            try {
                info.readHeader();
            } catch (const Wire::DecodeError& e) {
                message = e.what();
                EXPECT_LT(probe.largest(), 1024u);  // the message, nothing of the frame
            }
        }
        EXPECT_EQ(message, c.error);
        if (c.error.empty()) {
            // An accepted header reserves the whole packet, header included, and bytesLeft is what
            // is still to be received: 0 for a LENGTH of 5, 16777211 for the largest.
            EXPECT_EQ(info.packetBuffer.size(), static_cast<std::size_t>(info.packetLength));
            EXPECT_EQ(info.bytesLeft, info.packetLength - 5);
        } else {
            EXPECT_TRUE(info.packetBuffer.empty());
        }
    }
}

}  // namespace
