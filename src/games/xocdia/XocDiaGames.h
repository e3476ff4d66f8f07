#pragma once
// Registers the Xoc Dia table with the table core (model, messages and scene class by game id), its templates and
// its developer scenes. Games::registerAll calls it.
class XocDiaGames {
  public:
    static void registerAll();
};
