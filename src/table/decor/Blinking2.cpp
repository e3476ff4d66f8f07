#include "table/decor/Blinking2.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

namespace {

const engine::Engine* pacedEngine() {
    const engine::Engine* engine = engine::Engine::currentOrNull();
    return engine && engine->ambientStep() > 0 ? engine : nullptr;
}

}  // namespace

void Blinking2::start() {
    img = node().get<engine::Image>();
    if (img) img->setSprite(s1);
}

bool Blinking2::restarting() const {
    // Off (or hidden) for a while, by its own time and by the clock's: a game time that runs faster than the clock
    // (a replay) is no pause.
    return dtime > RESTART_PERIODS * maxTime &&
           engine::Time::unscaledTimeExact() - swappedAt_ > RESTART_PERIODS * maxTime;
}

bool Blinking2::swapDue() const {
    const engine::Engine* engine = pacedEngine();
    if (!engine) return dtime > maxTime;
    // On the grid, no sooner than half a period after the last swap (a restart's swap came off it); game time
    // stopped stops it.
    if (restarting()) return true;
    if (engine->gameTimeFactor() <= 0 || engine::Time::unscaledTimeExact() - swappedAt_ < maxTime / 2) return false;
    return engine->ambientDue(maxTime, engine::Engine::Pace::Own);
}

void Blinking2::update() {
    // The time runs on while the swapping is off, so a restart after a pause swaps at its first frame. Counted
    // from the clock, not summed from the frames: a still table's wait may pass frames by.
    const double now = engine::Time::timeExact();
    dtime += lastSeen_ < 0 ? engine::Time::deltaTime() : static_cast<float>(now - lastSeen_);
    lastSeen_ = now;
    if (!blinking || !img || !swapDue()) return;
    // Its own look alone: the frame after it waits as a still one does, for what is due next.
    engine::AmbientChange change(node());
    img->setSprite(img->sprite() == s1 ? s2 : s1);
    dtime = 0;
    swappedAt_ = engine::Time::unscaledTimeExact();
}

engine::Due Blinking2::nextDue() const {
    if (!blinking || !img) return engine::Due::never();
    const engine::Engine* engine = pacedEngine();
    if (!engine) return engine::Due::atTime(engine::Time::timeExact() + std::max(0.0f, maxTime - dtime) + 1e-4);
    if (restarting()) return engine::Due::atTime(engine::Time::timeExact());
    if (engine->gameTimeFactor() <= 0) return engine::Due::never();
    double at = engine->ambientNextAt(maxTime, engine::Engine::Pace::Own);
    if (at < swappedAt_ + maxTime / 2) at += maxTime;
    return engine::Due::stepAtRealTime(at);
}

void Blinking2::setBlinking(bool on) {
    blinking = on;
    if (!on) {
        if (auto* own = node().get<engine::Image>()) own->setSprite(s1);
    }
}
