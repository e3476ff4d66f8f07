#pragma once
// A dialog of the community screens over the whole of a screen: a dark shade that takes the pointer from what is
// below, and the framed box on it; and the ";"-separated lists the operator's documents carry.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
}

struct ShadedDialog {
    engine::Node& shade;
    engine::Node& box;

    static ShadedDialog make(engine::Node& parent, const std::string& name, engine::Vec2 size,
                             const std::string& frame = "dialog_frame");
    // "a;b;;c" -> {"a", "b", "", "c"}: empty pieces kept.
    static std::vector<std::string> split(const std::string& text);
};
