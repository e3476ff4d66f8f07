#include "table/decor/Blinking2.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

void Blinking2::start() {
    img = node().get<engine::Image>();
    if (img) img->setSprite(s1);
}

void Blinking2::update() {
    // The time runs on while the swapping is off, so a restart after a pause swaps at its first frame. Counted
    // from the clock, not summed from the frames: a still table's wait may pass frames by.
    const double now = engine::Time::timeExact();
    dtime += lastSeen_ < 0 ? engine::Time::deltaTime() : static_cast<float>(now - lastSeen_);
    lastSeen_ = now;
    if (!blinking || dtime <= maxTime || !img) return;
    img->setSprite(img->sprite() == s1 ? s2 : s1);
    dtime = 0;
}

engine::Due Blinking2::nextDue() const {
    if (!blinking || !img) return engine::Due::never();
    return engine::Due::atTime(engine::Time::timeExact() + std::max(0.0f, maxTime - dtime) + 1e-4);
}

void Blinking2::setBlinking(bool on) {
    blinking = on;
    if (!on) {
        if (auto* own = node().get<engine::Image>()) own->setSprite(s1);
    }
}
