/*
 * Adds up frame time and flips the image's enabled flag once the sum passes maxTime, then counts
 * again from zero.
 */
#include "table/decor/Blinkborder.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

void Blinkborder::start() {
    img = node().get<engine::Image>();
}

void Blinkborder::update() {
    dtime += engine::Time::deltaTime();
    if (dtime <= maxTime || !img) return;
    img->setEnabled(!img->enabled());
    dtime = 0;
}
