#pragma once
// What the table core registers for the program: a model for every game id that has a table (the generic game,
// or the generic meld game for Ta La and Dummy, until the game's own registers after it), the common table rows and the
// generic game's rows. The program keeps the Subscription for its whole run; tests keep one for the length of a test.
//
//     engine::Subscription tables = TableGames::install();
#include <array>

#include "engine/Subscription.h"

class TableGames {
  public:
    static constexpr std::array<int, 11> GAME_IDS = {8003, 8004, 8005, 8006, 8007, 8008, 8010, 8012, 8013, 8020, 8021};

    static engine::Subscription install();
};
