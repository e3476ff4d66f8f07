#include "table/routing/TableRows.h"

#include <string>
#include <utility>

#include "base/Debug.h"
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

void droppedWithoutTable(std::string_view table, const JSONNode& message) {
    Debug::Log("no " + std::string(table) + " table is open; " + message.getString("evt") + " dropped");
}

}  // namespace TableRows
