#pragma once
// What the roulette scene's controls and camera clips are bound to: each operation raises one event of the
// roulette's event bus, so nothing of the scene calls the table controller itself.
#include "engine/Component.h"

namespace engine {
class Node;
}

namespace Roulette {

class ClickSystem : public engine::Component {
  public:
    static void PointDown(engine::Node* cell);
    static void PointUp(engine::Node* cell);
    static void bet(engine::Node* cell);
    static void changeUnitBet(int u);
    static void spin();
    static void rebetAndspin();
    static void doubleBet();
    static void doubleRebet();
    static void undo();
    static void rebet();
    static void clear();
    static void back();
};

class AnimatorEvent : public engine::Component {
  public:
    static void CamDownComplete();
    static void CamForwardComplete();
    static void CamBackComplete();
};

}  // namespace Roulette
