#include "app/changeAsao.h"

#include <string>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

void changeAsao::start() {
    for (int i = 0; i < 16; ++i) {
        list[i] = node().findChild(std::to_string(i));
        limg[i] = list[i] ? list[i]->get<engine::Image>() : nullptr;
        if (!limg[i]) Debug::LogError("changeAsao: no image " + std::to_string(i));
    }
}

void changeAsao::update() {
    step(engine::Time::deltaTime());
}

// The opacity byte is the integer part of (1 - dtime) × 255. When the fade passes a fifth, dtime starts again
// within the same walk, so the images after that one are opaque in this frame.
void changeAsao::step(float delta) {
    dtime += delta;
    for (engine::Image* image : limg) {
        if (image) image->setAlpha(static_cast<float>(static_cast<int>((1.0f - dtime) * 255.0f)) / 255.0f);
        if (1.0f - dtime < 0.2f) dtime = 0;
    }
}
