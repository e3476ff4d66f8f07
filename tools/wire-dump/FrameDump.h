#pragma once

#include <cstdint>
#include <ostream>
#include <span>

namespace wiredump {

// Writes one line per frame of `stream`: the packet's traffic-log text form, and for a table or service transport
// packet a second line with its message as text. A frame that does not decode gives a line with the failure and
// the frame's byte offset; decoding goes on with the next frame while the failed frame's LENGTH still marks where
// that one starts. Returns the number of frames that failed.
int dumpFrames(std::span<const uint8_t> stream, std::ostream& out);

}  // namespace wiredump
