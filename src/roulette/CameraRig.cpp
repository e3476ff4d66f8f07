/*
 * Moves the view by scaling and tilting the camera's node and shifting the table beneath it.
 * `apply` writes a view into the two transforms and `current` reads one back, so a clip can start
 * from any position. `addClips` makes four clips from one helper, and two of them raise an event
 * at their end.
 */
#include "roulette/CameraRig.h"

#include <memory>

#include "engine/Node.h"
#include "engine/widgets/Animator.h"
#include "roulette/BoardLayout.h"
#include "roulette/ClickSystem.h"

namespace Roulette {

// The whole table: the wheel on the left, the board's last column clear of the history board on the right.
const CameraView CameraRig::WHOLE{{44, 66, 4}, 9.2f};
const CameraView CameraRig::BOARD{{56, 64.7f, 5}, 11.5f};
const CameraView CameraRig::WHEEL{{0, 67, 0}, 15.5f};

CameraView CameraRig::current() const {
    CameraView v;
    v.zoom = node().transform().localScale().x;
    // The inverse of `apply`, which shifts the table by minus the focus; without a table the focus
    // stays at its default.
    if (table) v.focus = table->transform().localPosition() * -1.0f;
    return v;
}

void CameraRig::apply(const CameraView& view) {
    node().transform().setLocalEulerAngles({TILT, 0, 0});
    node().transform().setLocalScale({view.zoom, view.zoom, view.zoom});
    if (table) table->transform().setLocalPosition(view.focus * -1.0f);
}

void CameraRig::addClips(engine::Animator& animator) {
    auto glide = [this](CameraView to, void (*atEnd)()) {
        // Shared, so that copies of the pose function keep using the same starting view from one
        // call to the next.
        auto from = std::make_shared<CameraView>();
        engine::Animator::Clip clip;
        clip.length = CLIP_SECONDS;
        clip.pose = [this, from, to](engine::Node&, float t) {
            // The start is captured only at t <= 0, so each playback must begin with such a call,
            // or it glides from an older view.
            if (t <= 0) *from = current();
            float u = t / CLIP_SECONDS;
            // A quarter of the way through, u = 0.25 becomes 0.0625 x 2.5, about 0.156; one half
            // stays one half.
            u = u * u * (3 - 2 * u);  // eased at both ends
            apply({engine::lerp(from->focus, to.focus, u), engine::lerp(from->zoom, to.zoom, u)});
        };
        if (atEnd) clip.events.push_back({CLIP_SECONDS, atEnd});
        return clip;
    };
    animator.addClip("TableTop", glide(BOARD, nullptr));
    animator.addClip("TableDown", glide(WHOLE, &AnimatorEvent::CamDownComplete));
    animator.addClip("CamForward", glide(WHEEL, nullptr));
    animator.addClip("CamBack", glide(BOARD, &AnimatorEvent::CamBackComplete));
}

}  // namespace Roulette
