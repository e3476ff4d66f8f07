#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SceneChanges.h"

namespace engine {

Transform& Component::transform() const {
    return node_->transform();
}

void Component::setEnabled(bool on) {
    SceneChanges::set(enabled_, on);
    refreshState();
}

bool Component::activeAndEnabled() const {
    return enabled_ && !pendingDestroy_ && node_->activeInHierarchy();
}

void Component::destroy() {
    if (pendingDestroy_) return;
    pendingDestroy_ = true;
    SceneChanges::note();
    refreshState();
    Engine::current().queueDestroy(*this);
}

}  // namespace engine
