#pragma once
// The composition root: registers every folder's scenes by name (engine::Scenes), the hub's panels of every
// screen that gives the hub one, the shell's scenes and templates, and the games' tables with the table core
// (before TableGames::install takes them up). The program does it at start-up, and the checks over our art build
// each scene. Only the program and the tests include it: no screen registers another folder's scenes.
class ClientScenes {
  public:
    static void registerAll();
};
