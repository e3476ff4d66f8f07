#pragma once
// What a walk of an engine's scene gives with nothing kept from an earlier one: the list every frame's own walk
// must equal.
#include "engine/Draw.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace fresh_walk {

inline engine::DrawList of(engine::Engine& engine) {
    engine::DrawList list;
    list.screen = engine::Engine::screenSize();
    engine::DrawWalker walker(list, engine.backend().textMeasurer(), list.screen);
    for (auto& root : engine.roots()) walker.walk(*root);
    return list;
}

}  // namespace fresh_walk
