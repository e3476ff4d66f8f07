/*
 * Routes each table message through two tiers of rows: those shared by the games, then those of
 * the game id it came with. Both tiers are searched before a handler runs, with a single reading
 * of the state, and the common handler's outcome then decides whether the game's may follow.
 * Received packets take the game id from the connection, injected messages are given theirs, and
 * both pass the channel's receive step first.
 */
#include "session/routing/TableMessageRouter.h"

#include <map>

#include "json/NestedDocuments.h"
#include "protocol/packets/SessionPackets.h"
#include "session/ServerClient.h"
#include "session/routing/RowTables.h"

namespace {

struct TableRouter {
    ChannelRouter channel{"GameTransportPacket"};
    RowTables<MessageRow> common;
    std::map<int, RowTables<GameRow>> games;  // entries are never erased: their tables' subscriptions point at them

    void dispatch(int gameId, JSONNode& message) {
        const std::string evt = message.getString("evt");
        const RouteStates state = channel.state();
        auto shared = common.find(evt, state);
        RowTables<GameRow>::Match own;
        const auto game = games.find(gameId);
        if (game != games.end()) own = game->second.find(evt, state);
        // With no allowed game row, the first refused one still decides. If a game's "finish" row
        // is marked Skipped and the state refuses it, own.row is null, own.first sets skipCommon,
        // and the message ends as refused with no handler run.
        const GameRow* decides = own.row ? own.row : own.first;
        const bool skipCommon = decides && decides->common == CommonRow::Skipped;

        bool ran = false, refused = false;
        if (!skipCommon) {
            if (shared.row) {
                if (!channel.run(shared.row->handler, evt, message)) return;  // the game's steps build on these
                ran = true;
            }
            refused = shared.refused();
        }
        // The common handler may have dropped the game's table, so it is checked again after one
        // ran. The iterator is valid here because own.row is set only when the game was found, and
        // map insertions do not move entries.
        if (own.row && (!ran || game->second.registered(own.table))) {
            channel.run(own.row->handler, evt, message);
            ran = true;
        }
        refused = refused || own.refused();
        // A refusal in either tier is logged even if the other tier's row ran. A common row left
        // out by skipCommon does not count as refused.
        if (refused || !ran) channel.logUnhandled(evt, refused, state, "of game " + std::to_string(gameId));
    }
};

TableRouter& router() {
    static TableRouter r;
    return r;
}

}  // namespace

engine::Subscription TableMessageRouter::commonRows(std::vector<MessageRow> rows) {
    return router().common.add(std::move(rows));
}

engine::Subscription TableMessageRouter::gameRows(int gameId, std::vector<GameRow> rows) {
    // The first registration for a game creates its entry; dispatch uses find, so a message for an
    // unknown game adds none.
    return router().games[gameId].add(std::move(rows));
}

engine::Subscription TableMessageRouter::setStateProvider(std::function<RouteStates()> provider) {
    return router().channel.setStateProvider(std::move(provider));
}

void TableMessageRouter::handleGameTransportPacket(ServerClient& connection,
                                                   const game::io::protocol::GameTransportPacket& packet) {
    // Stored before routing, so a handler that sends during this dispatch already addresses the
    // packet's table.
    connection.tableId = packet.tableid;
    const auto& bytes = packet.gamedata;
    inject(connection.gameId, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TableMessageRouter::isChatLine(const Wire::ProtocolObject& packet) {
    const auto* table = dynamic_cast<const game::io::protocol::GameTransportPacket*>(&packet);
    if (!table) return false;
    const std::string_view text(reinterpret_cast<const char*>(table->gamedata.data()), table->gamedata.size());
    return ChannelRouter::isMessageOf(text, "chattable", CHAT_LINE_BYTES);
}

void TableMessageRouter::inject(int gameId, std::string_view text) {
    auto& r = router();
    NestedDocuments::Scope routed;  // the documents the log line parsed, for the rows
    if (auto message = r.channel.receive(text)) r.dispatch(gameId, *message);
}

void TableMessageRouter::injectMessage(int gameId, JSONNode message) {
    auto& r = router();
    NestedDocuments::Scope routed;
    if (r.channel.receive(message)) r.dispatch(gameId, message);
}
