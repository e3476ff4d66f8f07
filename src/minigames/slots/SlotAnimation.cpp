/*
 * Keeps a node's sprite clip in step with a stored switch, applied again on enable because a
 * change made while hidden is only remembered.
 */
#include "minigames/slots/SlotAnimation.h"

#include "engine/Node.h"
#include "engine/widgets/SpriteClip.h"

void SlotAnimation::switchOn(bool on) {
    on_ = on;
    apply();
}

void SlotAnimation::onEnable() {
    apply();
}

void SlotAnimation::apply() {
    auto* clip = node().get<engine::SpriteClip>();
    if (!clip || !node().activeInHierarchy()) return;
    if (on_)
        clip->play();
    else
        clip->stop();
}
