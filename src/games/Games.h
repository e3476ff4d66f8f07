#pragma once
// Every table game whose table is built: each registers its model, table-message rows and scene class with the
// table core by game id (TableGames::registerGame), and its developer scenes. ClientScenes::registerAll calls it;
// TableGames::install then takes the registered tables up, and the generic table for every other game id.
class Games {
  public:
    static void registerAll();
};
