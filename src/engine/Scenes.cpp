/*
 * Keeps scene builders by name and load listeners by id in two tables shared by the whole process,
 * whichever engine is current. Loading goes through the engine: load checks the name and passes on
 * a request, and notifyLoaded tells the listeners which scene was built. The tables have no lock,
 * so calls belong on one thread.
 */
#include "engine/Scenes.h"

#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
std::map<std::string, Scenes::Builder>& registry() {
    static std::map<std::string, Scenes::Builder> r;
    return r;
}
std::vector<std::pair<int, Scenes::LoadListener>>& listeners() {
    static std::vector<std::pair<int, Scenes::LoadListener>> l;
    return l;
}
}  // namespace

void Scenes::add(const std::string& name, Builder builder) {
    registry()[name] = std::move(builder);
}
void Scenes::remove(const std::string& name) {
    registry().erase(name);
}
bool Scenes::has(const std::string& name) {
    return registry().count(name) != 0;
}

Scenes::Builder Scenes::builder(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? Builder{} : it->second;
}

std::vector<std::string> Scenes::names() {
    std::vector<std::string> out;
    for (auto& [name, _] : registry()) out.push_back(name);
    return out;
}

void Scenes::load(const std::string& name) {
    Engine& e = Engine::current();
    if (!has(name)) {
        Log::error("no scene named \"" + name + "\"");
        return;
    }
    e.requestSceneLoad(name);
}

const std::string& Scenes::current() {
    return Engine::current().sceneName();
}

void Scenes::keepAcrossLoads(Node& node) {
    node.root().setPersistent(true);
}

Subscription Scenes::addLoadListener(LoadListener listener) {
    // The id finds the entry again at removal, since positions in the vector shift when earlier
    // listeners leave.
    static int next = 1;
    static const auto anchor = std::make_shared<int>(0);
    int id = next++;
    listeners().emplace_back(id, std::move(listener));
    return Subscription(anchor, [id] { std::erase_if(listeners(), [id](auto& l) { return l.first == id; }); });
}

void Scenes::notifyLoaded(const std::string& name) {
    // A listener may add or drop listeners while it runs, which would break a loop over the live
    // list. One dropped during the round is still called in it.
    auto copy = listeners();
    for (auto& [_, l] : copy) l(name);
}

}  // namespace engine
