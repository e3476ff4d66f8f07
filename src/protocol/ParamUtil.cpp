/*
 * Converts between typed values and the raw bytes held in a Param, using the packet streams in
 * both directions so that the readers understand what the builders write.
 */
#include "protocol/ParamUtil.h"

#include "protocol/Enums.h"
#include "protocol/PacketInputStream.h"
#include "protocol/PacketOutputStream.h"

using game::io::protocol::Enums;
using game::io::protocol::Param;

namespace {

constexpr auto INT_TYPE = static_cast<uint8_t>(Enums::ParameterType::INT);
constexpr auto STRING_TYPE = static_cast<uint8_t>(Enums::ParameterType::STRING);

// The result points into params, so it is good only while that list lives unchanged; null means no
// entry matches both key and type.
const Param* find(const std::vector<Param>& params, std::string_view key, uint8_t type) {
    for (const Param& param : params)
        if (param.key == key && param.type == type) return &param;
    return nullptr;
}

}  // namespace

int32_t ParamUtil::readIntParam(const std::vector<Param>& params, std::string_view key) {
    const Param* param = find(params, key, INT_TYPE);
    // A stored -1 and a missing parameter look the same to the caller.
    if (!param) return -1;
    Wire::PacketInputStream in(param->value);
    return in.loadInt();
}

std::string ParamUtil::readStringParam(const std::vector<Param>& params, std::string_view key) {
    const Param* param = find(params, key, STRING_TYPE);
    if (!param) return {};
    Wire::PacketInputStream in(param->value);
    return in.loadString();
}

Param ParamUtil::intParam(std::string key, int32_t value) {
    std::vector<uint8_t> bytes;
    // The temporary stream only appends to bytes, so it can end before bytes is moved into the
    // Param.
    Wire::PacketOutputStream(bytes).saveInt(value);
    return Param(std::move(key), INT_TYPE, std::move(bytes));
}

Param ParamUtil::stringParam(std::string key, std::string_view value) {
    std::vector<uint8_t> bytes;
    Wire::PacketOutputStream(bytes).saveString(value);
    return Param(std::move(key), STRING_TYPE, std::move(bytes));
}
