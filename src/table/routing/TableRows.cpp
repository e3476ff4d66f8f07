/*
 * Wraps a handler in a check made on the game current when each message arrives, not when the row
 * is built; a refused message never reaches the handler, and with no game open the handler runs
 * unchecked.
 */
#include "table/routing/TableRows.h"

#include <utility>

#include "json/JSONNode.h"
#include "table/model/Game.h"

namespace TableRows {

MessageRow::Handler duringAHand(MessageRow::Handler handler) {
    return [handler = std::move(handler)](JSONNode& message) {
        auto game = Game::current();
        if (game && game->ignoresOutsideAHand(message.getString("evt"))) return;
        handler(message);
    };
}

MessageRow::Handler unlessWatching(MessageRow::Handler handler) {
    return [handler = std::move(handler)](JSONNode& message) {
        auto game = Game::current();
        if (game && game->ignoresWhileWatching(message.getString("evt"))) return;
        handler(message);
    };
}

}  // namespace TableRows
