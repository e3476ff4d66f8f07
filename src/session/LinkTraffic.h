#pragma once
// What has arrived on a link so far: the number of its connection (each successful connect starts a new one), the
// bytes that connection received and the server's pings among its packets.
#include <cstdint>

struct LinkTraffic {
    std::uint64_t connection = 0;
    std::uint64_t bytes = 0;
    std::uint64_t pings = 0;
};
