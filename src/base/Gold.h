#pragma once
// Amounts of gold are 32-bit whole numbers on the wire, but what the table works out from them (a stake times a
// factor, a balance plus a credit, a bet added to a marker) is taken in 64 bits and clamped back into range, so a
// large stake or a hostile factor never wraps round to a negative minimum or a negative balance.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Gold {

inline int clamp(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int product(std::int64_t a, std::int64_t b) {
    return clamp(a * b);  // two 32-bit factors always fit in 64 bits
}

inline int sum(std::int64_t a, std::int64_t b) {
    return clamp(a + b);
}

}  // namespace Gold
