#pragma once
// The roulette's camera: the table's root hangs under one node (the camera) that is turned about x to a fixed
// tilt; a view is the table point in the middle of the screen and the zoom. The four clips glide from wherever
// the camera is to their view: "TableTop" to the board for betting, "TableDown" back to the whole table,
// "CamForward" onto the wheel while the ball runs, "CamBack" from the wheel to the board for the result. The end
// of "TableDown" raises onCamDown and the end of "CamBack" onCamBack.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace Roulette {

struct CameraView {
    engine::Vec3 focus;  // in the table's frame
    float zoom = 1;      // screen units per table unit
};

class CameraRig : public engine::Component {
  public:
    static constexpr float TILT = 52;  // degrees about x
    static constexpr float CLIP_SECONDS = 1.0f;
    static const CameraView WHOLE, BOARD, WHEEL;

    engine::Ref<engine::Node> table;  // the table's root

    CameraView current() const;
    void apply(const CameraView& view);
    // Adds the four clips to the camera's animator.
    void addClips(engine::Animator& animator);
};

}  // namespace Roulette
