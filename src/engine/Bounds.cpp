/*
 * Computes the axis-aligned box around a node's local box by carrying its eight corners through
 * one matrix.
 */
#include "engine/Bounds.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

Box Bounds::worldBounds() const {
    return boxOf(node().transform().worldMatrix());
}

Box Bounds::boundsIn(const Node& space) const {
    // Applied right to left: local to world, then world into `space`.
    return boxOf(space.transform().worldMatrix().inverse() * node().transform().worldMatrix());
}

Box Bounds::boxOf(const Affine& w) const {
    Vec3 h = size_ * 0.5f;
    // Starts inverted, so the first corner replaces both ends.
    Box b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (h.x, -h.y, h.z).
        Vec3 p = w.apply({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

}  // namespace engine
