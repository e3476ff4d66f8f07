#pragma once
// Makes its image blink, fading a little as it turns: once maxTime has passed, while the image shows or blinking
// is on, the image takes as alpha the low eight bits of (1 - dtime / maxTime) x 255 (just past the time an almost
// opaque value), then shows if hidden or hides if shown. With blinking off it stops once it is hidden.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class Blinking : public engine::Behaviour {
  public:
    void start() override;
    void update() override;
    void setBlinking(bool on) { blinking = on; }

    // The alpha (0..255) the image takes after `dtime` seconds of a `maxTime` period.
    static int alphaAfter(float dtime, float maxTime);

    engine::Ref<engine::Image> img;
    float dtime = 0;
    float maxTime = 0.5f;
    bool blinking = true;
};
