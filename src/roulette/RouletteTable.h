#pragma once
// Builds the roulette scene: the 3D table (bowl, wheel, ball, board and its cells, the chip store, the totem)
// under the camera, then the screen's panels (header, control bar, result banner, history), the controller and
// its wiring. Every name the Parts of the table look up is made here.
#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace Roulette {

class RouletteTable {
  public:
    static constexpr const char* CANVAS = "RouletteCanvas";
    static constexpr const char* CAMERA = "Camera";
    static constexpr const char* TABLE = "Table";
    static constexpr const char* CONTROLLER = "Manage";

    static void build();
    // The chip of the chip store: a flat picture with its box, before the store scales and turns it.
    static engine::Node& chip(engine::Node& stack);
    // A picture lying on the table's plane, its top away from the player, centred at `at`; and the ball, a
    // picture that faces the screen.
    static engine::Node& flatPicture(engine::Node& parent, const std::string& name, engine::Vec3 at, engine::Vec2 size,
                                     const std::string& sprite);
    static engine::Node& ballPicture(engine::Node& parent, engine::Vec3 at);
};

}  // namespace Roulette
