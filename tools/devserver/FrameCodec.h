#pragma once
// Between frames on the wire and their readable descriptions (class name and fields as JSON), built on the
// protocol library. Decoding never throws: a frame that the protocol cannot read is described by its class id,
// its bytes and the failure, so the record shows what the client really sent.
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "Bytes.h"
#include "Json.h"

namespace devserver {

struct DecodedFrame {
    int classId = -1;
    std::string className;  // empty when the id has no class
    JsonPtr fields;         // object of field name -> value, in wire order; null when decoding failed
    JsonPtr json;           // the channel message of a transport packet, or the sign-in document of a login
    std::string text;       // that message as received, when it is not JSON
    std::string error;      // why decoding failed; empty on success
};

// The two channels of the game server carry their JSON in these classes.
inline constexpr int GAME_TRANSPORT_ID = 100;
inline constexpr int SERVICE_TRANSPORT_ID = 101;
inline constexpr int PING_ID = 7;
inline constexpr int LOGIN_REQUEST_ID = 10;

class FrameCodec {
  public:
    // `frame` is one whole frame, header included.
    DecodedFrame decode(const Bytes& frame) const;

    // Encodes a packet from its class name and a field object. Fields left out keep the class's defaults.
    // Values: numbers for integers, true/false for bool, the enum's name or number for enums, text for strings;
    // a bytes field takes a text (its UTF-8), {"hex": "..."} or any other JSON value (its compact text); a list
    // takes an array of field objects of its record class; a Param also takes {"key": k, "int": n} or
    // {"key": k, "string": s}. Throws std::runtime_error naming the class and field at fault.
    Bytes encode(const std::string& className, const rapidjson::Value& fields) const;

    // Transport packets as the server sends them: without the 4 zero bytes that the client appends.
    Bytes serviceFrame(const std::string& message) const;
    Bytes tableFrame(std::int32_t tableid, std::int32_t pid, const std::string& message) const;

    static int classIdOf(const std::string& className);  // -1 when unknown
};

}  // namespace devserver
