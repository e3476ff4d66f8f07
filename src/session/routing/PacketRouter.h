#pragma once
// The class-id table of received packets. ServerClient::handlePacket logs each packet and tells the application
// one arrived, then hands it here: every row registered for its class id runs, in registration order. The
// session's own rows come first: the ping answer (7), the end of the sign-in wait on a login response (11), and
// the two channel routers (100 table messages, 101 service messages). The application registers the rest; a
// packet of a class without rows is dropped after its log line.
//
//     own(PacketRouter::rows({
//         PacketRouter::on<proto::JoinResponsePacket>([this](ServerClient& c, proto::JoinResponsePacket& p) {
//             joined(c, p);
//         }),
//     }));
//
// A row that fails is not caught here: the packet pump logs it and drops the packet. Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "engine/Subscription.h"
#include "protocol/ProtocolObject.h"

class ServerClient;

struct PacketRow {
    int classId;
    std::function<void(ServerClient& connection, Wire::ProtocolObject& packet)> handler;
};

class PacketRouter {
  public:
    static engine::Subscription rows(std::vector<PacketRow> rows);

    // A row for the packet class P, whose handler gets the packet as a P.
    template <class P, class F>
    static PacketRow on(F handler) {
        return PacketRow{P::CLASSID,
                         [handler = std::move(handler)](ServerClient& connection, Wire::ProtocolObject& packet) {
                             if (auto* typed = dynamic_cast<P*>(&packet)) handler(connection, *typed);
                         }};
    }

    static void dispatch(ServerClient& connection, Wire::ProtocolObject& packet);
};
