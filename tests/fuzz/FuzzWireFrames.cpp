// Received bytes as a stream of frames: each frame decoded in turn until one fails or the rest has not arrived. A
// frame that decodes encodes again (as the server sends it) into one that decodes to the same packet.
#include <memory>
#include <span>

#include "FuzzSupport.h"
#include "protocol/PacketInputStream.h"
#include "protocol/WireError.h"
#include "protocol/WireSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Wire::WireSerializer wire;
    std::span<const std::uint8_t> rest(data, size);
    while (rest.size() >= std::size_t(Wire::WireSerializer::HEADER_SIZE)) {
        std::unique_ptr<Wire::ProtocolObject> packet;
        try {
            packet = wire.unpack(rest);  // checks LENGTH against the cap and against what has arrived
        } catch (const Wire::DecodeError&) {
            return 0;  // the connection ends here
        }
        const auto length = std::size_t(Wire::PacketInputStream(rest.first(4)).loadInt());
        fuzz::check(length <= rest.size(), "a frame decoded from bytes that had not arrived");
        rest = rest.subspan(length);

        const std::string text = packet->ToString();
        std::unique_ptr<Wire::ProtocolObject> again;
        try {
            again = wire.unpack(wire.packFromServer(*packet));
        } catch (const Wire::WireError& e) {
            std::fprintf(stderr, "%s: %s\n", text.c_str(), e.what());
            fuzz::check(false, "a decoded packet does not encode and decode again");
        }
        fuzz::check(again->ToString() == text, "a packet changed through encode and decode");
    }
    return 0;
}
