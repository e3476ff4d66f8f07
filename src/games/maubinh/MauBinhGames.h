#pragma once
// Mau Binh (game id 8004): registers its table with the table core (GameBinh, its rows, GameSceneBinh), its
// templates and its developer scenes (binh-arrange, binh-showdown). Games::registerAll calls it.
class MauBinhGames {
  public:
    static void registerAll();
};
