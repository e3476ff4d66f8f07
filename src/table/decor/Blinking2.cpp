#include "table/decor/Blinking2.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

void Blinking2::start() {
    img = node().get<engine::Image>();
    if (img) img->setSprite(s1);
}

void Blinking2::update() {
    // The time runs on while the swapping is off, so a restart after a pause swaps at its first frame.
    dtime += engine::Time::deltaTime();
    if (!blinking || dtime <= maxTime || !img) return;
    img->setSprite(img->sprite() == s1 ? s2 : s1);
    dtime = 0;
}

void Blinking2::setBlinking(bool on) {
    blinking = on;
    if (!on) {
        if (auto* own = node().get<engine::Image>()) own->setSprite(s1);
    }
}
