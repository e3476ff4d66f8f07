#pragma once
// engine::Scenes: scene names mapped to builders. A builder makes the scene's top-level nodes with
// Node::create and attaches its controller. load() takes effect at the end of the frame (at once when asked
// outside the loop): every top-level node not kept across loads is destroyed, then the builder runs (the new
// behaviours start in the next frame).
//
//     engine::Scenes::add("TransitionScene", [] {
//         auto& root = engine::Node::create("Canvas");
//         root.add<TransitionScene>();
//     });
//     engine::Scenes::load("TransitionScene");
#include <functional>
#include <string>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

class Node;

class Scenes {
  public:
    using Builder = std::function<void()>;
    using LoadListener = std::function<void(const std::string& sceneName)>;

    static void add(const std::string& name, Builder builder);
    static void remove(const std::string& name);
    static bool has(const std::string& name);
    static Builder builder(const std::string& name);
    static std::vector<std::string> names();

    // Asks for the scene; the last request of a frame wins. An unknown name is logged and changes nothing.
    static void load(const std::string& name);
    static const std::string& current();
    // Keeps the node's top-level ancestor across scene loads.
    static void keepAcrossLoads(Node& node);

    // Called after each load, once the new scene is built.
    static Subscription addLoadListener(LoadListener listener);
    static void notifyLoaded(const std::string& name);
};

}  // namespace engine
