/*
 * Keeps painters in registration order and searches them from the back, so a later painter wins
 * over an earlier one for the same name. The generation moves on when a painter is added or
 * removed, or when the showing of names is switched. A caller that kept an older number can tell
 * from it that its pictures are stale.
 */
#include "engine/SpritePainters.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::vector<std::pair<int, std::shared_ptr<const SpritePainter>>> painters;
    int nextId = 1;
    unsigned generation = 0;
    bool showNames = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// What the subscriptions check: the registry lives for the whole process.
std::shared_ptr<int>& anchor() {
    static auto a = std::make_shared<int>(0);
    return a;
}

}  // namespace

Subscription SpritePainters::add(std::shared_ptr<const SpritePainter> painter) {
    // A null painter is refused here, so find can call through each entry unchecked.
    if (!painter) return {};
    Registry& r = registry();
    int id = r.nextId++;
    r.painters.emplace_back(id, std::move(painter));
    ++r.generation;
    return Subscription(anchor(), [id] {
        Registry& reg = registry();
        std::erase_if(reg.painters, [id](const auto& p) { return p.first == id; });
        ++reg.generation;
    });
}

std::shared_ptr<const SpritePainter> SpritePainters::find(std::string_view sprite) {
    const auto& painters = registry().painters;
    for (auto it = painters.rbegin(); it != painters.rend(); ++it)
        if (it->second->paints(sprite)) return it->second;
    return nullptr;
}

unsigned SpritePainters::generation() {
    return registry().generation;
}

void SpritePainters::setShowNames(bool on) {
    Registry& r = registry();
    // Setting the same value again leaves the generation alone, so pictures already painted stay
    // valid.
    if (r.showNames != on) ++r.generation;
    r.showNames = on;
}

bool SpritePainters::showNames() {
    return registry().showNames;
}

}  // namespace engine
