/*
 * Converts between protocol objects and length-prefixed frames. Packing leaves room for the
 * header, lets the object append its fields, then fills in the header once the size is known.
 * Unpacking checks LENGTH against the limits and the block, has the factory make an empty object
 * for the class id, and lets that object load itself from the payload.
 */
#include "protocol/WireSerializer.h"

#include <fmt/format.h>

#include "protocol/FrameLength.h"
#include "protocol/PacketInputStream.h"
#include "protocol/PacketOutputStream.h"
#include "protocol/ProtocolObjectFactory.h"

namespace Wire {
namespace {

// A function-local instance: usable by serializers built during static initialisation elsewhere.
const ObjectFactory& protocolFactory() {
    static const game::io::protocol::ProtocolObjectFactory factory;
    return factory;
}

int32_t readLength(std::span<const uint8_t> bytes) {
    PacketInputStream in(bytes);
    return in.loadInt();
}

}  // namespace

WireSerializer::WireSerializer() : factory(protocolFactory()) {}

std::vector<uint8_t> WireSerializer::pack(const ProtocolObject& object) const {
    return packFrame(object, true);
}

std::vector<uint8_t> WireSerializer::packFromServer(const ProtocolObject& object) const {
    return packFrame(object, false);
}

std::vector<uint8_t> WireSerializer::packFrame(const ProtocolObject& object, bool clientFields) const {
    std::vector<uint8_t> frame;
    // wireSize counts the client fields, so a server frame may use less than is reserved.
    frame.reserve(FRAME_HEADER_SIZE + object.wireSize());
    // Five placeholder bytes keep the payload at offset 5; the header is written over them after
    // save, when the size is final.
    frame.resize(FRAME_HEADER_SIZE);
    PacketOutputStream out(frame, clientFields);
    object.save(out);
    if (frame.size() > static_cast<std::size_t>(MAX_FRAME_LENGTH)) {
        throw EncodeError(fmt::format("Packet too large: {}", frame.size()));
    }
    auto length = static_cast<uint32_t>(frame.size());
    frame[0] = static_cast<uint8_t>(length >> 24);
    frame[1] = static_cast<uint8_t>(length >> 16);
    frame[2] = static_cast<uint8_t>(length >> 8);
    frame[3] = static_cast<uint8_t>(length);
    frame[4] = object.classId();
    return frame;
}

std::vector<uint8_t> WireSerializer::packObject(const ProtocolObject& object) const {
    std::vector<uint8_t> payload;
    payload.reserve(object.wireSize());
    PacketOutputStream out(payload);
    object.save(out);
    return payload;
}

std::unique_ptr<ProtocolObject> WireSerializer::unpack(std::span<const uint8_t> frame) const {
    int32_t length = readLength(frame);
    checkFrameLength(length);
    // Cannot wrap below zero, since readLength has already taken 4 bytes from the block. For a
    // 9-byte ping frame, available is 5 and LENGTH - 4 is 5 too, so it passes.
    std::size_t available = frame.size() - HEADER_SIZE;
    if (available < static_cast<std::size_t>(length - HEADER_SIZE)) {
        throw DecodeError(fmt::format("Packet not fully read! Want {} bytes, available: {}", length, available));
    }
    // LENGTH is at least 5 and the whole frame is present by now, so byte 4 exists.
    std::unique_ptr<ProtocolObject> object = factory.create(frame[4]);
    // Fields may not run past LENGTH, whatever follows it in the block.
    PacketInputStream in(frame.subspan(FRAME_HEADER_SIZE, static_cast<std::size_t>(length - FRAME_HEADER_SIZE)));
    object->load(in);
    return object;
}

}  // namespace Wire
