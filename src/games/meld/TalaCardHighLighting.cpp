/*
 * Moves the mark's image up and down along a sine wave and keeps its horizontal place.
 */
#include "games/meld/TalaCardHighLighting.h"

#include <cmath>
#include <numbers>

#include "engine/Node.h"
#include "engine/Time.h"

void TalaCardHighLighting::awake() {
    rect = bind<engine::Node>("Image");
}

void TalaCardHighLighting::update() {
    if (!rect) return;
    const float t = engine::Time::timeSinceLevelLoad();
    // The fraction of the running second: at 3.25 s it is 0.25, where the sine peaks and y is 8.
    const float phase = t - std::floor(t);
    engine::Transform& at = rect->transform();
    at.setAnchoredPosition({at.anchoredPosition().x, AMPLITUDE * std::sin(2 * std::numbers::pi_v<float> * phase)});
}
