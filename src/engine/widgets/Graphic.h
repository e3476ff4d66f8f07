#pragma once
// Base of the widgets that draw: a colour, and whether the pointer hits where they are drawn.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
  public:
    Colour colour() const { return colour_; }
    Graphic& setColour(Colour c) {
        changeLook(colour_, c);
        return *this;
    }
    float alpha() const { return colour_.a; }
    void setAlpha(float a) { changeLook(colour_.a, a); }
    bool raycastTarget() const { return raycastTarget_; }
    Graphic& setRaycastTarget(bool on) {
        raycastTarget_ = on;
        return *this;
    }
    bool blocksPointer() const override { return raycastTarget_; }

  protected:
    Colour colour_ = Colour::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
