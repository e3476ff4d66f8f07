#pragma once
// The betting tables' registration: Poker, Lieng, 9K and Xi To, each its model, its rows and its scene, and the
// banner template they share.
class BettingGames {
  public:
    static void registerAll();
};
