#pragma once
// What the table core registers for the program: a model for every game id that has a table, the common table
// rows and each game's rows. A game whose table is built (the screens layer) registers its model, rows and scene
// class here by game id before install(); every other id gets the generic game and the generic rows, so that a hand
// can be played to its end before its game arrives. The program keeps the Subscription for its whole run; tests
// keep one for the length of a test.
//
//     TableGames::registerGame(8005, {.model = ..., .rows = ..., .scene = ...});   // before install
//     engine::Subscription tables = TableGames::install();
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"
#include "session/GameType.h"
#include "session/routing/TableMessageRouter.h"

class GameModel;
class GameScene;

namespace engine {
class Node;
}

class TableGames {
  public:
    // The ids that have a table model: the catalogue's.
    static constexpr const auto& GAME_IDS = GameCatalogue::TABLE_IDS;

    // A game's own table: its model, its table-message rows and its scene class (each may be left empty: the
    // generic one stands in).
    struct Entry {
        std::function<std::shared_ptr<GameModel>()> model;
        std::function<std::vector<GameRow>()> rows;
        std::function<GameScene&(engine::Node& root)> scene;
    };

    // Registers (or replaces) a game's behaviour; refused for an id without a table row in the catalogue. Takes
    // effect at the next install().
    static bool registerGame(int gameId, Entry entry);
    // The registered table of a game id, or none.
    static const Entry* entryOf(int gameId);

    static engine::Subscription install();
};
