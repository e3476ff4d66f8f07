#pragma once

#include <stdexcept>
#include <string>

namespace Wire {

// Every failure of the wire protocol reaches the caller of pack/unpack/readHeader as one of these. Nothing partly
// decoded is ever returned alongside.
class WireError : public std::runtime_error {
  public:
    explicit WireError(const std::string& message) : std::runtime_error(message) {}
};

// The object cannot be turned into a frame (a string too long, an absent inline record).
class EncodeError : public WireError {
  public:
    using WireError::WireError;
};

// The bytes cannot be turned into an object (short frame, unknown class id, bad enum, bad UTF-8, bad count).
class DecodeError : public WireError {
  public:
    using WireError::WireError;
};

}  // namespace Wire
