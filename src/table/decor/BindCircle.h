#pragma once
// A ring that follows the scrollbar on its own node: the ring is drawn round to the scrollbar's value (0 nothing,
// 1 the whole ring, from the top) as a radial fill of its image, in the blend of its start and end colours at that
// value.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Scrollbar;
}  // namespace engine

class BindCircle : public engine::Behaviour {
  public:
    void start() override;
    void update() override;

    engine::Scrollbar* scrollbar() const;

    engine::Colour startColour = engine::Colour::rgba(76, 196, 122);
    engine::Colour endColour = engine::Colour::rgba(232, 104, 90);
    engine::Ref<engine::Image> Circle;
};
