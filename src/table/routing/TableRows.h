#pragma once
// What a game's rows of the table router share about the order of a hand: messages an order no server sends would
// bring are ignored whole (one log line), never half shown. A move (a play, a pass, a draw, a bet) belongs to a
// running hand, and a deal to a table where the user plays: the user who watches takes part from the next hand.
// A game's row reaches its own model only while that model is the open table: a message that comes while another
// table (or none) is open is dropped with one line.
#include <string_view>
#include <utility>

#include "session/routing/ChannelRouter.h"
#include "table/model/Game.h"

namespace TableRows {

// The handler, run only while a hand runs (not after its finish, not before its deal).
MessageRow::Handler duringAHand(MessageRow::Handler handler);
// The deal's handler, run unless the user watches the hand of the others.
MessageRow::Handler unlessWatching(MessageRow::Handler handler);

// The one line of a message dropped because no `table` table is open.
void droppedWithoutTable(std::string_view table, const JSONNode& message);

// The handler (void(Model&, JSONNode&)), run on the open table's model when it is a `Model`; otherwise the
// message is dropped with a line naming `table` (a literal: the row keeps it).
template <class Model, class Handler>
MessageRow::Handler onModel(std::string_view table, Handler handler) {
    return [table, handler = std::move(handler)](JSONNode& message) {
        if (auto game = Game::currentAs<Model>())
            handler(*game, message);
        else
            droppedWithoutTable(table, message);
    };
}

}  // namespace TableRows
