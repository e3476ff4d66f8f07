#pragma once

// Records that travel inside packets (and have class ids of their own). Each class lists its fields once, in wire
// order, in `visit`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/Enums.h"
#include "protocol/ProtocolClass.h"

namespace game::io::protocol {

// One named, typed value of a parameter list. `type` is an Enums::ParameterType number: INT values are a
// big-endian i32, STRING values a u16 count and UTF-8 (see ParamUtil).
class Param final : public Wire::ProtocolClass<Param, 5> {
  public:
    static constexpr std::string_view NAME = "Param";

    std::string key;
    uint8_t type = 0;
    std::vector<uint8_t> value;

    Param() = default;
    Param(std::string key, uint8_t type, std::vector<uint8_t> value)
        : key(std::move(key)), type(type), value(std::move(value)) {}

    static void visit(auto& self, auto&& field) {
        field("key", self.key);
        field("type", self.type);
        field("value", self.value);
    }
};

// A condition on a parameter; `op` is an Enums::ParameterFilter number.
class ParamFilter final : public Wire::ProtocolClass<ParamFilter, 6> {
  public:
    static constexpr std::string_view NAME = "ParamFilter";

    std::optional<Param> param;
    uint8_t op = 0;

    ParamFilter() = default;
    ParamFilter(Param param, uint8_t op) : param(std::move(param)), op(op) {}

    static void visit(auto& self, auto&& field) {
        field("param", self.param);
        field("op", self.op);
    }
};

// One time stamp of a probe.
class ProbeStamp final : public Wire::ProtocolClass<ProbeStamp, 200> {
  public:
    static constexpr std::string_view NAME = "ProbeStamp";

    std::string clazz;
    int64_t timestamp = 0;

    ProbeStamp() = default;
    ProbeStamp(std::string clazz, int64_t timestamp) : clazz(std::move(clazz)), timestamp(timestamp) {}

    static void visit(auto& self, auto&& field) {
        field("clazz", self.clazz);
        field("timestamp", self.timestamp);
    }
};

}  // namespace game::io::protocol
