#pragma once
// engine::Canvas: marks the root of a screen layer. Turning its pointer input off makes everything below it
// ignore the pointer (a dialog in front switches the scene's canvas off).
#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
  public:
    bool receivesPointer() const { return receivesPointer_; }
    void setReceivesPointer(bool on) { receivesPointer_ = on; }

  private:
    bool receivesPointer_ = true;
};

}  // namespace engine
