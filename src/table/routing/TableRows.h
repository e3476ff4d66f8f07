#pragma once
// What a game's rows of the table router share about the order of a hand: messages an order no server sends would
// bring are ignored whole (one log line), never half shown. A move (a play, a pass, a draw, a bet) belongs to a
// running hand, and a deal to a table where the user plays: the user who watches takes part from the next hand.
#include "session/routing/ChannelRouter.h"

namespace TableRows {

// The handler, run only while a hand runs (not after its finish, not before its deal).
MessageRow::Handler duringAHand(MessageRow::Handler handler);
// The deal's handler, run unless the user watches the hand of the others.
MessageRow::Handler unlessWatching(MessageRow::Handler handler);

}  // namespace TableRows
