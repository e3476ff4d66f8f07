#pragma once
// Registers the meld tables with the table core (model, messages and scene class by game id), their templates and
// their developer scenes: Ta La (8006) and Dummy (8021). Games::registerAll calls it.
class MeldGames {
  public:
    static void registerAll();

  private:
    static void registerTaLa();
    static void registerDummy();
};
