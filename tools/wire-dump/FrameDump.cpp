/*
 * Walks a byte stream frame by frame and writes each decoded packet as text. The serializer turns
 * the bytes at the current offset into a packet; the big-endian length in the frame's first four
 * bytes then moves the offset on. Transport packets also get their payload printed, escaped so
 * that it stays on one line. A decoding failure is reported and counted, and the walk continues
 * only if that length is still usable.
 */
#include "FrameDump.h"

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include <string>

#include "protocol/FrameLength.h"
#include "protocol/ProtocolObjectFactory.h"
#include "protocol/WireSerializer.h"

namespace wiredump {
namespace {

using game::io::protocol::GameTransportPacket;
using game::io::protocol::ServiceTransportPacket;

// The message as one line: valid UTF-8 verbatim; control characters and bytes that are not UTF-8 as \xNN.
std::string messageLine(const std::vector<uint8_t>& message) {
    std::string line;
    auto it = message.begin();
    while (it != message.end()) {
        auto start = it;
        if (*it >= 0x20 && *it < 0x7F) {
            line += static_cast<char>(*it++);
            continue;
        }
        if (*it >= 0x80) {
            try {
                utf8::next(it, message.end());
                line.append(start, it);
                continue;
            } catch (const utf8::exception&) {
                // Go back to the lead byte so that only it is escaped and the next byte gets its
                // own try: C3 28 gives \xC3 and then "(".
                it = start;
            }
        }
        line += fmt::format("\\x{:02X}", *it++);
    }
    return line;
}

const std::vector<uint8_t>* transportMessage(const Wire::ProtocolObject& packet) {
    if (auto* game = dynamic_cast<const GameTransportPacket*>(&packet)) return &game->gamedata;
    if (auto* service = dynamic_cast<const ServiceTransportPacket*>(&packet)) return &service->servicedata;
    return nullptr;
}

// Needs at least four bytes in rest. A set top bit gives a negative result, which the caller's
// lower bound rejects.
int32_t frameLength(std::span<const uint8_t> rest) {
    return static_cast<int32_t>(uint32_t{rest[0]} << 24 | uint32_t{rest[1]} << 16 | uint32_t{rest[2]} << 8 |
                                uint32_t{rest[3]});
}

}  // namespace

int dumpFrames(std::span<const uint8_t> stream, std::ostream& out) {
    const Wire::WireSerializer serializer;
    int failures = 0;
    std::size_t offset = 0;
    while (offset < stream.size()) {
        std::span<const uint8_t> rest = stream.subspan(offset);
        try {
            std::unique_ptr<Wire::ProtocolObject> packet = serializer.unpack(rest);
            out << packet->ToString() << '\n';
            if (const std::vector<uint8_t>* message = transportMessage(*packet)) out << messageLine(*message) << '\n';
        } catch (const Wire::WireError& e) {
            out << fmt::format("{} (frame at byte offset {})\n", e.what(), offset);
            ++failures;
            // Go on only when this frame's own LENGTH still says where the next one starts.
            if (rest.size() < 4) break;
            int32_t length = frameLength(rest);
            // A length below the header size could stall the loop or move it backwards, and one
            // beyond rest would make the next subspan start past the end.
            if (length < Wire::FRAME_HEADER_SIZE || length > Wire::MAX_FRAME_LENGTH ||
                static_cast<std::size_t>(length) > rest.size()) {
                break;
            }
        }
        // LENGTH counts the whole frame, itself included, so 00 00 00 09 moves on nine bytes.
        offset += static_cast<std::size_t>(frameLength(rest));
    }
    return failures;
}

}  // namespace wiredump
