#pragma once
// Test helpers that look at the last draw list as a player looks at the screen: what shows of a node, and what
// is drawn over it. A node's drawing is the texts, pictures and rectangles its components drew (its children's
// too); a later item of another node that overlaps one of them covers it there.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace engine::testing {

// Where a player would tap the node: the middle of the part of its first drawn picture that nothing drawn after
// it (but its own children) covers. None when nothing of it shows.
std::optional<Vec2> visibleMiddle(const Node& node);

// The nodes drawn over the node's drawing: the name of each node one of whose later items covers more than
// `share` of one of the node's own items, once each, in drawing order. Items drawn fully clear count for nothing.
std::vector<std::string> drawnOver(const Node& node, float share = 0.02f);

// Whether what `upper` draws after `node`'s drawing covers more than `share` of one of its items.
bool drawnOverBy(const Node& node, const Node& upper, float share = 0.02f);

}  // namespace engine::testing
