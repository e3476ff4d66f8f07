/*
 * Adds up frame time and, once past maxTime, sets the image's alpha and flips its visibility in
 * one step, then counts again.
 */
#include "table/decor/Blinking.h"

#include <cstdint>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

// With dtime 0.51 and maxTime 0.5 the product is -5.1, cut to -5, which wraps to 251.
int Blinking::alphaAfter(float dtime, float maxTime) {
    // The whole number wraps into a byte, as the colour's byte channel takes it.
    const auto whole = static_cast<std::int64_t>((1.0f - dtime / maxTime) * 255.0f);
    return static_cast<int>(static_cast<std::uint8_t>(whole));
}

void Blinking::start() {
    img = node().get<engine::Image>();
}

void Blinking::update() {
    dtime += engine::Time::deltaTime();
    if (dtime <= maxTime || !img) return;
    if (!img->enabled() && !blinking) return;
    engine::Colour c = img->colour();
    c.a = static_cast<float>(alphaAfter(dtime, maxTime)) / 255.0f;
    img->setColour(c);
    img->setEnabled(!img->enabled());
    dtime = 0;
}
