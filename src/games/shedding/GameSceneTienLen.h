#pragma once
// The Tien Len table scene (game id 8005).
#include "games/shedding/SheddingScene.h"

class GameSceneTienLen : public SheddingScene {
  public:
    void start() override;
};
