#pragma once
// The Chan table's registration: its model, rows and scene (TableGames), its templates and developer scenes.
class ChanGames {
  public:
    static void registerAll();
};
