#pragma once
// One item of the bonus board: a click picks it (its pick animation goes on), locks every item of the board and
// lets the bonus controller handle the pick on its next frame; its value shows a second later and grows.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class leafFly : public engine::Behaviour {
  public:
    void awake() override;
    void click();
    bool picked() const;

    engine::Ref<engine::Node> button, coin;
    engine::Ref<engine::Button> a;
    engine::Ref<engine::Text> tcoin;

  private:
    engine::Routine afterClickButton();
};
