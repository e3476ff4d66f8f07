#pragma once
// The states a message row may run in: a small bitmask whose bits the application names (signed out, signing in,
// in the lobby, at a table, ...). A router asks the state provider its owner installed for the current state; a
// row runs only when its mask and the current state share a bit. Without a provider every state is current, so
// every row runs.
#include <cstdint>

using RouteStates = std::uint32_t;

inline constexpr RouteStates ANY_STATE = 0xFFFFFFFFu;

// The state of bit `bit` (0 to 31).
constexpr RouteStates routeState(int bit) {
    return RouteStates{1} << bit;
}
