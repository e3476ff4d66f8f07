#pragma once
// engine::Billboard: a picture that always faces the screen, at the screen point of its node's origin, its size
// scaled by the node's world scale along x. A ball or a marker in a 3D scene under a turned view keeps its round
// upright look however the node is turned.
#include "engine/widgets/Image.h"

namespace engine {

class Billboard : public Image {
  public:
    void draw(DrawContext& ctx) const override;
};

}  // namespace engine
