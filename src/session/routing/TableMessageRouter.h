#pragma once
// The router of the table channel (packets of class 100), by game. The game is the connection's (the game chosen
// at sign-in, ServerClient::gameId), never a field of the message. There are common rows, which every game
// shares (a table is created or joined, seats fill, chat, the stake changes), and each game's own rows:
//
//     own(TableMessageRouter::commonRows({{"jtable", [this](JSONNode& m) { seatJoined(m); }}}));
//     own(TableMessageRouter::gameRows(TIEN_LEN, {
//         {"lc", [this](JSONNode& m) { dealt(m); }},                                // after the common "lc"
//         {"finish", [this](JSONNode& m) { finished(m); }, ANY_STATE, CommonRow::Skipped},  // instead of it
//     }));
//
// For one message the common row of its evt runs first, then the game's row, unless the game's row skips the
// common one; when the common row fails the game's does not run. Rows are chosen as in the service router (the
// first allowed, tables newest first). A game row that skips the common one keeps it from running even when the
// state refuses the game row itself. Every message is logged ("GameTransportPacket: <text>", secrets taken
// out); one that no row runs for adds one line. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Subscription.h"
#include "json/JSONNode.h"
#include "session/routing/ChannelRouter.h"
#include "session/routing/RouteStates.h"

class ServerClient;
namespace game::io::protocol {
class GameTransportPacket;
}
namespace Wire {
class ProtocolObject;
}

enum class CommonRow {
    RunsFirst,  // the common row of the evt runs, then the game's
    Skipped,    // only the game's row runs
};

struct GameRow {
    std::string evt;
    MessageRow::Handler handler;
    RouteStates states = ANY_STATE;
    CommonRow common = CommonRow::RunsFirst;
};

class TableMessageRouter {
  public:
    static engine::Subscription commonRows(std::vector<MessageRow> rows);
    static engine::Subscription gameRows(int gameId, std::vector<GameRow> rows);
    static engine::Subscription setStateProvider(std::function<RouteStates()> provider);

    // A table message that is a chat line ("chattable"), as the connection tells them apart on arrival so that chat
    // waits apart from what the table needs. Any thread. A line that spells its evt with escapes is taken for a
    // table message (it waits with them and counts against their limits), which is the safe side.
    static constexpr std::size_t CHAT_LINE_BYTES = 64 * 1024;
    static bool isChatLine(const Wire::ProtocolObject& packet);

    // A received packet: remembers its table on the connection (every later table send addresses it), then
    // routes its `gamedata` (one JSON object in UTF-8) by the connection's game.
    static void handleGameTransportPacket(ServerClient& connection,
                                          const game::io::protocol::GameTransportPacket& packet);

    // A message that did not come from the server (replay, the message simulator, tests), for the given game: as
    // JSON text, or as a message built in the client.
    static void inject(int gameId, std::string_view text);
    static void injectMessage(int gameId, JSONNode message);
};
