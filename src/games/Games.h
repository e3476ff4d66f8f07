#pragma once
// Every table game of the program: the table core's models and rows for every game id (TableGames), then the games
// that bring their own over them. The program keeps the Subscription for its run; tests for the length of a test.
//
//     engine::Subscription games = Games::install();
#include "engine/Subscription.h"

class Games {
  public:
    static engine::Subscription install();
    // The games' developer scenes.
    static void registerScenes();
};
