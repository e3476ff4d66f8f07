#pragma once
// Amounts of gold are 64-bit whole numbers: a balance, a seat's gold, a finish's gold and what the table works out
// from them (a stake times a factor, a balance plus a credit, a bet added to a marker). Sums and products saturate
// at the ends of the range instead of wrapping round, so a large stake or a hostile factor never turns into a
// negative amount. `clamp` brings an amount into the range of a 32-bit field (a minimum, a slider's value).
// An amount or id that comes from outside is read by base/GoldRead.h, never by a 32-bit getter.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Gold {

using Amount = std::int64_t;
// An id from outside (a match, a mail, a card record, a user), held as whole as it came.
using Id = std::int64_t;

inline constexpr Amount MAX = std::numeric_limits<Amount>::max();
inline constexpr Amount MIN = std::numeric_limits<Amount>::min();

inline int clamp(Amount value) {
    return static_cast<int>(
        std::clamp<Amount>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline Amount product(Amount a, Amount b) {
    Amount out = 0;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) == (b < 0) ? MAX : MIN;
}

inline Amount sum(Amount a, Amount b) {
    Amount out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? MAX : MIN;
}

// a - b, saturating as sum does (with b at MIN, whose negation is no amount).
inline Amount difference(Amount a, Amount b) {
    Amount out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? MAX : MIN;
}

}  // namespace Gold
