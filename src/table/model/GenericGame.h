#pragma once
// The table model of a game that has no model of its own yet: the common table with the seat tables of
// Game::defaultSeats. Its rows (rows()) start and end a hand on the common steps, so that every game id can be played
// to the end of a hand before its game arrives; a game with its own model and rows takes its id over.
#include <vector>

#include "session/routing/TableMessageRouter.h"
#include "table/model/Game.h"

class GenericGame : public Game {
  public:
    // How long the leave button waits to come back after a hand.
    static constexpr float LEAVE_AFTER_FINISH = 3;

    explicit GenericGame(int gameId) : Game(gameId) {}

    Positions POS2() const override { return defaultSeats(2); }
    Positions POS4() const override { return defaultSeats(4); }
    Positions POS5() const override { return defaultSeats(5); }
    Positions POS9() const override { return defaultSeats(9); }
    // "lc" and "startgame" start a hand ("Arr": the user's card codes), "finish" ends it ("data": the results);
    // each after the common step of its evt.
    static std::vector<GameRow> rows();
};
