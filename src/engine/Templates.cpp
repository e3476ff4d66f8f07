/*
 * Maps resource paths to builder functions in one sorted, process-wide table, and makes an object
 * by creating its node first and letting the builder fill it in place.
 */
#include "engine/Templates.h"

#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder>& registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}
}  // namespace

void Templates::add(const std::string& path, Builder builder) {
    registry()[path] = std::move(builder);
}
void Templates::remove(const std::string& path) {
    registry().erase(path);
}
bool Templates::has(const std::string& path) {
    return registry().count(path) != 0;
}

std::vector<std::string> Templates::under(const std::string& folder) {
    // The closing slash keeps neighbours out: "prefabs/cards" becomes "prefabs/cards/", which
    // "prefabs/cardsOld/A" does not start with. An empty folder lists every path.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> out;
    for (auto it = registry().lower_bound(prefix); it != registry().end() && it->first.rfind(prefix, 0) == 0; ++it)
        out.push_back(it->first);
    return out;
}

Node* Templates::instantiate(const std::string& path, Node* parent) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        Log::warning("no template at \"" + path + "\"");
        return nullptr;
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name.
    std::string name = path.substr(path.rfind('/') + 1);
    DispatchScope scope;
    Node& root = parent ? parent->addChild(name) : Node::create(name);
    Builder builder = it->second;  // the builder may register templates itself
    builder(root);
    return &root;
}

}  // namespace engine
