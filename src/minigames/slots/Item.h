#pragma once
// One slot symbol: its id (0..9), a level the machine keeps but never reads, and its screen object.
#include "engine/Ref.h"

namespace engine {
class Node;
}

class Item {
  public:
    Item() = default;
    Item(int id, int level) : ID(id), lever(level) {}

    int ID = 0;
    int lever = 0;
    engine::Ref<engine::Node> symbol;
};
