/*
 * Keeps one process-wide set of row tables and passes each received packet to the rows of its
 * class id. The session's own rows enter while that set is being built, and rows from outside are
 * added through the same router() call, so they always come later. Handlers share one packet
 * object, so a change made by one row is seen by the next.
 */
#include "session/routing/PacketRouter.h"

#include "protocol/packets/SessionPackets.h"
#include "session/ServerClient.h"
#include "session/routing/RowTables.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "session/routing/TableMessageRouter.h"

namespace proto = game::io::protocol;

namespace {

struct Router {
    RowTables<PacketRow> tables;
    // Declared after tables, so it is destroyed first, while the tables it refers to still exist.
    engine::Subscription sessionRows;

    Router() {
        sessionRows = tables.add({
            PacketRouter::on<proto::PingPacket>([](ServerClient& connection, proto::PingPacket& ping) {
                connection.sendPacket(proto::PingPacket(ping.id));
            }),
            PacketRouter::on<proto::LoginResponsePacket>(
                [](ServerClient& connection, proto::LoginResponsePacket&) { connection.setOnConnecting(false); }),
            PacketRouter::on<proto::GameTransportPacket>(
                [](ServerClient& connection, proto::GameTransportPacket& packet) {
                    TableMessageRouter::handleGameTransportPacket(connection, packet);
                }),
            PacketRouter::on<proto::ServiceTransportPacket>([](ServerClient&, proto::ServiceTransportPacket& packet) {
                ServiceTransportPacketProcessor::handleServiceTransportPacket(packet);
            }),
        });
    }
};

Router& router() {
    // Built on the first call, whether that comes from rows or dispatch.
    static Router r;
    return r;
}

}  // namespace

engine::Subscription PacketRouter::rows(std::vector<PacketRow> rows) {
    return router().tables.add(std::move(rows));
}

void PacketRouter::dispatch(ServerClient& connection, Wire::ProtocolObject& packet) {
    auto& r = router();
    const int classId = packet.classId();
    for (const auto& table : r.tables.snapshot()) {
        for (const PacketRow& row : *table) {
            if (row.classId != classId) continue;
            // Asked again before each matching row, since the previous handler may have ended this
            // table's Subscription; the break leaves this table only, and the later ones still
            // run.
            if (!r.tables.registered(table)) break;  // dropped by a row that ran before it
            row.handler(connection, packet);
        }
    }
}
