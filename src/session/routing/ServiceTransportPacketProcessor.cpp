/*
 * Feeds service messages from several entry points into one process-wide router. A packet's bytes
 * are viewed as text and passed to inject; text and ready-built messages then go through the
 * channel's receive step, and only what it accepts is dispatched. A dispatch reads the state once,
 * so the choice of row and the log line for an unhandled message rest on the same value.
 */
#include "session/routing/ServiceTransportPacketProcessor.h"

#include <string>

#include "json/NestedDocuments.h"
#include "protocol/packets/SessionPackets.h"
#include "session/routing/RowTables.h"
#include "session/routing/TableMessageRouter.h"

namespace {

struct ServiceRouter {
    ChannelRouter channel{"ServiceTransportPacket"};
    RowTables<MessageRow> tables;

    void dispatch(JSONNode& message) {
        const std::string evt = message.getString("evt");
        const RouteStates state = channel.state();
        // The local match shares ownership of the table, so a handler that drops its own
        // subscription does not destroy the row it is running from.
        auto match = tables.find(evt, state);
        if (!match.row) {
            // refused() separates an evt that has rows, none of them allowed in this state, from
            // an evt that no table knows.
            channel.logUnhandled(evt, match.refused(), state);
            return;
        }
        channel.run(match.row->handler, evt, message);
    }
};

ServiceRouter& router() {
    static ServiceRouter r;
    return r;
}

}  // namespace

engine::Subscription ServiceTransportPacketProcessor::rows(std::vector<MessageRow> rows) {
    return router().tables.add(std::move(rows));
}

engine::Subscription ServiceTransportPacketProcessor::setStateProvider(std::function<RouteStates()> provider) {
    return router().channel.setStateProvider(std::move(provider));
}

void ServiceTransportPacketProcessor::handleServiceTransportPacket(
    const game::io::protocol::ServiceTransportPacket& serviceTransportPacket) {
    const auto& bytes = serviceTransportPacket.servicedata;
    inject(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ServiceTransportPacketProcessor::isChatLine(const Wire::ProtocolObject& packet) {
    const auto* service = dynamic_cast<const game::io::protocol::ServiceTransportPacket*>(&packet);
    if (!service) return false;
    const auto& bytes = service->servicedata;
    // Works on the packet's bytes without going through router(), whose tables have no lock.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ChannelRouter::isMessageOf(text, "16", TableMessageRouter::CHAT_LINE_BYTES);
}

void ServiceTransportPacketProcessor::inject(std::string_view text) {
    auto& r = router();
    NestedDocuments::Scope routed;  // the documents the log line parsed, for the rows
    if (auto message = r.channel.receive(text)) r.dispatch(*message);
}

void ServiceTransportPacketProcessor::injectMessage(JSONNode message) {
    auto& r = router();
    NestedDocuments::Scope routed;
    if (r.channel.receive(message)) r.dispatch(message);
}
