#pragma once

// The game-server wire protocol.
//
//   Frame: LENGTH (i32 big-endian, the whole frame, these 4 bytes included) | class id (u8) | payload.
//
// Packing and unpacking:
//
//     Wire::WireSerializer serializer;                              // over the protocol's own class-id table
//     std::vector<uint8_t> frame = serializer.pack(game::io::protocol::PingPacket(1));   // 00 00 00 09 07 00 00 00 01
//     std::unique_ptr<Wire::ProtocolObject> object = serializer.unpack(frame);           // a PingPacket, id 1
//     if (auto* ping = dynamic_cast<game::io::protocol::PingPacket*>(object.get())) ...  // or switch on classId()
//     object->ToString();                                           // "PingPacket : id[1]", the traffic-log text
//
// Receiving from a socket: fill WireTest::WirePacketInfo::headerBuffer with 5 bytes, call readHeader(), read
// bytesLeft more bytes into packetBuffer at offset 5, then unpack(packetBuffer).
//
// Every failure is a Wire::EncodeError or Wire::DecodeError (protocol/WireError.h). The classes and their ids are
// in protocol/ProtocolObjectFactory.h (forEachProtocolClass, ProtocolObjectFactory::classIds).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "protocol/ProtocolObject.h"
#include "protocol/WireError.h"

namespace Wire {

class WireSerializer {
  public:
    // Size of the LENGTH field: unpack needs LENGTH - HEADER_SIZE bytes after it.
    static constexpr int32_t HEADER_SIZE = 4;

    // Over the protocol's own class-id table.
    WireSerializer();
    // Over another factory, which must outlive the serializer.
    explicit WireSerializer(const ObjectFactory& factory) : factory(factory) {}

    // One whole frame, as the client sends it (transport packets end with their 4-byte trailer).
    std::vector<uint8_t> pack(const ProtocolObject& object) const;

    // One whole frame as the server sends it: without the client's trailing fields.
    std::vector<uint8_t> packFromServer(const ProtocolObject& object) const;

    // A new object from a block that starts with one frame; bytes past what the object reads are ignored.
    // Throws DecodeError: block shorter than its LENGTH, LENGTH below 5 or above MAX_FRAME_LENGTH, unknown class
    // id, or a field that does not decode.
    std::unique_ptr<ProtocolObject> unpack(std::span<const uint8_t> frame) const;

    // The payload alone, as the client sends it.
    std::vector<uint8_t> packObject(const ProtocolObject& object) const;

  private:
    std::vector<uint8_t> packFrame(const ProtocolObject& object, bool clientFields) const;

    const ObjectFactory& factory;
};

}  // namespace Wire
