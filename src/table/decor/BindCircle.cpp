/*
 * Reads the scrollbar at each update and carries its value into the ring's fill and colour, so
 * nobody has to report a change.
 */
#include "table/decor/BindCircle.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Scrollbar.h"

engine::Scrollbar* BindCircle::scrollbar() const {
    return node().get<engine::Scrollbar>();
}

void BindCircle::start() {
    if (Circle) Circle->setFillMethod(engine::FillMethod::Radial);
}

void BindCircle::update() {
    auto* bar = scrollbar();
    if (!bar || !Circle) return;
    const float v = std::clamp(bar->value(), 0.0f, 1.0f);
    Circle->setFillAmount(v);
    // Each channel is blended by itself: at 0.5, red lies midway between 76 and 232, at 154.
    Circle->setColour(engine::Colour(
        startColour.r + (endColour.r - startColour.r) * v, startColour.g + (endColour.g - startColour.g) * v,
        startColour.b + (endColour.b - startColour.b) * v, startColour.a + (endColour.a - startColour.a) * v));
}
