#pragma once
// The user's re-bet memory (XocDiaSeating::cloneBet) kept past the table model: a reconnection rebuilds the Xoc Dia
// table and its seats from scratch, and the re-bet button must still offer the bets of the hand before. The
// messages remember the map whenever they fill it and give it back to the user's new seat, of the same name,
// at the next snapshot; a bet of the user or a re-bet forgets it.
#include <map>
#include <string>

#include "games/xocdia/XocDiaSeat.h"

class XocDiaRebet {
  public:
    static void remember(const XocDiaUser& seat);
    // The remembered bets into a seat of the same name whose memory is empty.
    static void restore(XocDiaUser& seat);
    static void forget();
};
