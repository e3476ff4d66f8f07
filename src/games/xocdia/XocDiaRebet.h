#pragma once
// The user's re-bet memory (ThisPlayer::cloneBet) kept past the table model: a reconnection rebuilds the Xoc Dia
// table and its seats from scratch, and the re-bet button must still offer the bets of the hand before. The
// messages remember the map whenever they fill it and give it back to the user's new seat, of the same name,
// at the next snapshot; a bet of the user or a re-bet forgets it.
#include <map>
#include <string>

class ThisPlayer;

class XocDiaRebet {
  public:
    static void remember(const ThisPlayer& seat);
    // The remembered bets into a seat of the same name whose memory is empty.
    static void restore(ThisPlayer& seat);
    static void forget();
};
