#pragma once
// The table life every game shares, as the common rows of the table router (session/routing/TableMessageRouter.h):
// a table is created, snapshot, joined, watched or rejoined, seats fill and empty, players get ready, the host
// changes, chat and notices arrive, the stake changes, a hand starts and ends. For one message the common row of
// its "evt" runs first, then the game's own row of that evt (games register theirs with gameRows), so the
// common steps (seats, state, the playing mark) come before the game's.
//
// The router follows the connection's game id, never a field of the message; a game id without rows of its own
// gets the common rows alone. While no table model is open (GameApplication::game is none, as for roulette)
// every table message is logged and dropped. Main thread only, one received packet per fixed step.
#include "engine/Subscription.h"

class JSONNode;
namespace game::io::protocol {
class GameTransportPacket;
}

class GameTransportPacketProcessor {
  public:
    // Registers the common rows; they stay while the Subscription lives (the program keeps it for its run).
    static engine::Subscription install();

    // A received packet: its table becomes the connection's, then its message goes through the rows.
    static void handleGameTransportPacket(const game::io::protocol::GameTransportPacket& packet);
    // The common steps of one message, without the router (what a game's handler may call itself).
    static void generalHandle(JSONNode& message);
};
