#pragma once
// Registers every scene of the lobby layer by its name (engine::Scenes), with the shell's scenes and templates
// below it, and the games' tables with the table core (before TableGames::install takes them up): the program does
// at start-up, and the checks over our art build each of them.
class LobbyScenes {
  public:
    static void registerAll();
};
