#pragma once
// Mau Binh (game id 8004) for the program: its table model (GameBinh) in the game factory, its table scene class
// (GameSceneBinh) in the scene registry, its rows of the table router and its templates. The rows and the scene
// class go with the Subscription; the factory keeps the model until another maker replaces it (the table core's
// install puts the generic game back).
//
//     engine::Subscription binh = MauBinh::install();   // after TableGames::install()
#include "engine/Subscription.h"

class MauBinh {
  public:
    static engine::Subscription install();
    // The developer scenes of the Mau Binh table (binh-arrange, binh-showdown).
    static void registerScenes();
};
