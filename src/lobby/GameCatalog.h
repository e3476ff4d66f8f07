#pragma once
// The games and screens of the home grid: each id's logo and name.
#include <string>
#include <vector>

struct GameCatalog {
    int id;
    const char* logo;
    const char* name;

    // The entry of an id; none for an id the grid does not know.
    static const GameCatalog* of(int id);
    // The grid's ids when the configuration has listed none.
    static const std::vector<int>& defaultGames();
    // The table games (ids with a table scene).
    static bool isTableGame(int id);
};
