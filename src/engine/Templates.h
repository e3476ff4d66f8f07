#pragma once
// engine::Templates: object templates by resource path ("prefabs/PFDialog"). A builder fills a fresh node with
// the children and components that screens look up by name. An unknown path gives none.
//
//     engine::Templates::add("prefabs/PFToast", [](engine::Node& root) {
//         root.add<engine::Image>().setSprite("toast_bg");
//         root.child("Text").add<engine::Text>().setSize(26);
//     });
//     engine::Node* toast = engine::Templates::instantiate("prefabs/PFToast", &canvas);
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Templates {
  public:
    using Builder = std::function<void(Node& root)>;

    static void add(const std::string& path, Builder builder);
    static void remove(const std::string& path);
    static bool has(const std::string& path);
    // Paths directly or indirectly under a folder ("prefabs/cards"), sorted.
    static std::vector<std::string> under(const std::string& folder);

    // A new node named after the path's last part, built by the template, placed under parent (keeping its own
    // layout values) or at the top level of the scene. None for an unknown path.
    static Node* instantiate(const std::string& path, Node* parent = nullptr);
};

}  // namespace engine
