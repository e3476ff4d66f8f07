#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Wire {

class PacketInputStream;
class PacketOutputStream;

// One object of the game-server protocol: what a frame carries after its class id.
class ProtocolObject {
  public:
    virtual ~ProtocolObject() = default;

    // The traffic-log text: "Name : label[value] ...". Secrets are never part of it.
    virtual std::string ToString() const = 0;
    virtual uint8_t classId() const = 0;
    virtual void save(PacketOutputStream& out) const = 0;
    virtual void load(PacketInputStream& in) = 0;

    // Exact number of bytes save writes to a stream that writes client fields; lets pack allocate once.
    virtual std::size_t wireSize() const = 0;

  protected:
    ProtocolObject() = default;
    ProtocolObject(const ProtocolObject&) = default;
    ProtocolObject(ProtocolObject&&) = default;
    ProtocolObject& operator=(const ProtocolObject&) = default;
    ProtocolObject& operator=(ProtocolObject&&) = default;
};

// Turns a class id into a new empty object of its class.
class ObjectFactory {
  public:
    virtual ~ObjectFactory() = default;

    virtual int32_t version() const = 0;
    // Throws DecodeError("Unknown class id: N") for an id without a class.
    virtual std::unique_ptr<ProtocolObject> create(int32_t classId) const = 0;
};

}  // namespace Wire
