/*
 * Holds one name and its bets in a single process-wide slot, which each remember overwrites and a
 * state reset empties.
 */
#include "games/xocdia/XocDiaRebet.h"

#include "base/StateReset.h"

namespace {

struct Memory {
    std::string name;
    std::map<std::string, std::string> bets;
};

// Built on first use, so it does not depend on initialisation order.
Memory& memory() {
    static Memory m;
    return m;
}

const bool stateReset = StateReset::add("Xoc Dia re-bet memory", [] { XocDiaRebet::forget(); });

}  // namespace

void XocDiaRebet::remember(const XocDiaUser& seat) {
    memory() = {seat.name, seat.cloneBet};
}

void XocDiaRebet::restore(XocDiaUser& seat) {
    if (seat.cloneBet.empty() && memory().name == seat.name) seat.cloneBet = memory().bets;
}

void XocDiaRebet::forget() {
    memory() = {};
}
