#pragma once
// Developer scenes of the roulette table for screenshots: "preview-roulette" (bets on inside and outside cells,
// the panel in the betting state) and "preview-roulette-spin" (the same bets spun: the camera goes to the wheel
// and the ball runs; take the picture a few seconds in); "preview-roulette-settings" (the settings box open).
class RoulettePreview {
  public:
    static void registerScenes();
};
