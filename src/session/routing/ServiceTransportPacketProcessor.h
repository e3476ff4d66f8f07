#pragma once
// The router of the service channel (packets of class 101). Each message is one JSON object whose "evt" names
// what it is; screens and the application register row tables, and the first row of the message's evt that the
// current state allows runs (at most one per message):
//
//     own(ServiceTransportPacketProcessor::rows({
//         {"changepass", [this](const JSONNode& m) { passwordChanged(m); }},
//         {"uag", [this](JSONNode& m) { showBalances(Gold::amount(m, "ag")); }, IN_LOBBY | AT_TABLE},
//     }));
//
// Tables are searched newest first, so a screen's rows stand in front of the application's while the screen
// lives; rows within a table in their order. Every message is logged ("ServiceTransportPacket: <text>", secrets
// taken out); one that no row runs for adds one line (see ChannelRouter). Main thread only, but for isChatLine.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Subscription.h"
#include "json/JSONNode.h"
#include "session/routing/ChannelRouter.h"
#include "session/routing/RouteStates.h"

namespace Wire {
class ProtocolObject;
}
namespace game::io::protocol {
class ServiceTransportPacket;
}

class ServiceTransportPacketProcessor {
  public:
    static engine::Subscription rows(std::vector<MessageRow> rows);
    // The application's current state, asked once per message.
    static engine::Subscription setStateProvider(std::function<RouteStates()> provider);

    // A received packet: `servicedata` holds one JSON object in UTF-8.
    static void handleServiceTransportPacket(const game::io::protocol::ServiceTransportPacket& serviceTransportPacket);

    // A message that did not come from the server (replay, the message simulator, tests), by the same path: as
    // JSON text, or as a message built in the client.
    static void inject(std::string_view text);
    static void injectMessage(JSONNode message);

    // A service message that relays a chat line ("16"), told apart on arrival as the table's chat lines are
    // (TableMessageRouter::isChatLine), so that a flood of relayed lines waits apart with them. Any thread.
    static bool isChatLine(const Wire::ProtocolObject& packet);
};
