/*
 * Passes a component's changes on to its node, or to the scene while it has none, and queues its
 * destruction with the engine.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SceneChanges.h"

namespace engine {

Transform& Component::transform() const {
    return node_->transform();
}

void Component::noteLookChange() {
    if (node_) {
        node_->noteOwnChange();
    } else {
        SceneChanges::note();
    }
}

void Component::noteCameOrWent() {
    // A clip it pushes comes and goes with it: all below its node sees that.
    if (node_) {
        node_->noteChange();
    } else {
        SceneChanges::note();
    }
}

void Component::setEnabled(bool on) {
    // Compared before the flag is overwritten; setting the same value notes nothing but still
    // refreshes.
    if (enabled_ != on) noteCameOrWent();
    enabled_ = on;
    refreshState();
}

bool Component::activeAndEnabled() const {
    return enabled_ && !pendingDestroy_ && node_->activeInHierarchy();
}

void Component::destroy() {
    // A repeated call stops here, so the component is queued only once.
    if (pendingDestroy_) return;
    // Set before refreshState(), so activeAndEnabled() already reads false there.
    pendingDestroy_ = true;
    noteCameOrWent();
    refreshState();
    Engine::current().queueDestroy(*this);
}

}  // namespace engine
