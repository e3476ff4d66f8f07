#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/packets/Records.h"

// Typed reads (and builds) of parameter lists. A parameter with the right key but another type is passed over.
class ParamUtil {
  public:
    // The first INT parameter with exactly this key, or -1. Throws Wire::DecodeError for a value under 4 bytes.
    static int32_t readIntParam(const std::vector<game::io::protocol::Param>& params, std::string_view key);

    // The first STRING parameter with exactly this key, or "". Throws Wire::DecodeError for a malformed value.
    static std::string readStringParam(const std::vector<game::io::protocol::Param>& params, std::string_view key);

    // Parameters in the form the server reads: INT as a big-endian i32, STRING as u16 count and UTF-8.
    static game::io::protocol::Param intParam(std::string key, int32_t value);
    static game::io::protocol::Param stringParam(std::string key, std::string_view value);
};
