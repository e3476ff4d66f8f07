#pragma once
// Registers the Tien Len and Sam tables with the table core (model, messages and scene class by game id) and
// their developer scenes. ClientScenes::registerAll calls it; the table core installs what is registered.
class SheddingGames {
  public:
    static void registerAll();
};
