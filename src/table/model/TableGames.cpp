/*
 * Keeps one entry per game id and, on install, turns the entries into model factories and message
 * rows. Registration has to come first, because install reads the entries once and later changes
 * wait for the next call.
 */
#include "table/model/TableGames.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/GameApplication.h"
#include "engine/Subscription.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GenericGame.h"
#include "table/routing/GameTransportPacketProcessor.h"

namespace {

std::map<int, TableGames::Entry>& entries() {
    static std::map<int, TableGames::Entry> registered;
    return registered;
}

}  // namespace

bool TableGames::registerGame(int gameId, Entry entry) {
    if (!GameCatalogue::hasTable(gameId)) return false;
    entries()[gameId] = std::move(entry);
    return true;
}

const TableGames::Entry* TableGames::entryOf(int gameId) {
    auto found = entries().find(gameId);
    return found == entries().end() ? nullptr : &found->second;
}

engine::Subscription TableGames::install() {
    auto held = std::make_shared<engine::Subscriptions>();
    *held += GameTransportPacketProcessor::install();
    for (int id : GAME_IDS) {
        const Entry* own = entryOf(id);
        // Model and rows fall back separately: an entry with rows but no model runs its own rows
        // on a GenericGame.
        if (own && own->model) {
            GameApplication::registerGame(id, own->model);
        } else {
            GameApplication::registerGame(
                id, [id]() -> std::shared_ptr<GameModel> { return std::make_shared<GenericGame>(id); });
        }
        *held += TableMessageRouter::gameRows(id, own && own->rows ? own->rows() : GenericGame::rows());
    }
    // The closure shares ownership of the collected subscriptions, so they last until the returned
    // one ends and clears them.
    return engine::Subscription(held, [held] { held->clear(); });
}
