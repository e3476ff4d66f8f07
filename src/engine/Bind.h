#pragma once
// Binding a screen's named children once, typed, by path below a node:
//
//     struct Widgets {
//         engine::Ref<engine::Text> name;
//         engine::Ref<engine::Button> ok;
//     } ui;
//
//     void LoginPanel::start() {
//         ui = {bind<engine::Text>("NameBG/Name"), bind<engine::Button>("OK")};   // Behaviour::bind, below node()
//         own(ui.ok->onClick([this] { submit(); }));
//     }
//
// A path that leads nowhere, or to a node without that component, logs one error naming the path, the type and
// the node it was looked up below, and gives a handle that reads as absent; the screen goes on. Using that
// handle later ends the step that uses it without logging again (engine/Ref.h). T = engine::Node binds the
// node itself. An empty path is the node below which it is looked up.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

// Logs the binding error of `type` at `path` below `root`; `nodeFound` tells a missing node from a missing
// component.
void logBindingMiss(const Node& root, std::string_view path, const std::type_info& type, bool nodeFound);

template <class T>
Ref<T> bind(const Node& root, std::string_view path) {
    Node* n = path.empty() ? const_cast<Node*>(&root) : root.findChild(path);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, Node>) {
        found = n;
    } else if (n) {
        found = n->template get<T>();
    }
    if (found) return Ref<T>(found);
    logBindingMiss(root, path, typeid(T), n != nullptr);
    return Ref<T>::unbound();
}

// Binds several children below one node and counts the misses, for a screen that must know whether its layout
// is whole before it wires anything.
class Binder {
  public:
    explicit Binder(const Node& root) : root_(root) {}

    template <class T>
    Ref<T> bind(std::string_view path) {
        Ref<T> r = engine::bind<T>(root_, path);
        if (!r) ++missing_;
        return r;
    }
    int missing() const { return missing_; }
    bool complete() const { return missing_ == 0; }

  private:
    const Node& root_;
    int missing_ = 0;
};

}  // namespace engine
