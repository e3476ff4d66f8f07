#pragma once
// What the session packets do to the application: a login response makes its connection the application's and
// chooses the game (or shows why the sign-in was refused), a forced logout opens the lost-connection dialog, a
// join response opens the table scene behind the closed processing gate, a leave response takes the user from the
// table, a create-table response ends the wait, and a table snapshot list becomes the lobby's sorted table list.
// The rows sit on the class-id table after the session's own (ping answer, end of the sign-in wait, the two
// channel routers). Main thread.
#include <string>
#include <vector>

#include "session/TableGame.h"
#include "session/routing/PacketRouter.h"

class ServerClient;
namespace game::io::protocol {
class LoginResponsePacket;
class ForcedLogoutPacket;
class JoinResponsePacket;
class LeaveResponsePacket;
class CreateTableResponsePacket;
class TableSnapshotListPacket;
}  // namespace game::io::protocol

class SessionPacketHandlers {
  public:
    // The rows of classes 11, 14, 31, 37, 41 and 153.
    static std::vector<PacketRow> rows();

    static void handleLoginResponsePacket(ServerClient& connection, game::io::protocol::LoginResponsePacket& packet);
    static void handleForcedLogoutPacket(ServerClient& connection, game::io::protocol::ForcedLogoutPacket& packet);
    // Also reached through ServerClient::handleJoinResponsePacket with a response the lobby builds.
    static void handleJoinResponsePacket(ServerClient& connection, game::io::protocol::JoinResponsePacket& packet);
    static void handleLeaveResponsePacket(ServerClient& connection, game::io::protocol::LeaveResponsePacket& packet);
    static void handleCreateTableResponsePacket(ServerClient& connection,
                                                game::io::protocol::CreateTableResponsePacket& packet);
    static void handleTableSnapshotListPacket(ServerClient& connection,
                                              game::io::protocol::TableSnapshotListPacket& packet);

    // What a refused sign-in shows: the server's message, else the text of its code (-1 to -6), else the
    // general sign-in error.
    static std::string loginErrorText(int code, const std::string& message);
    // The lobby's order: enabled tables before disabled ones; among each, by stake, highest first for a VIP
    // account and lowest first for an account of VIP level 0.
    static void sortTables(std::vector<TableGame>& tables, int userVip);
};
