#pragma once
// engine::Bounds: the box a 3D object fills, in its own space (centred on the node), so game code can ask how
// much room the object takes in the world after scaling and turning (stacking chips, for one).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;

struct Box {
    Vec3 min, max;
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) * 0.5f; }
};

class Bounds : public Component {
  public:
    explicit Bounds(Vec3 localSize = {1, 1, 1}) : size_(localSize) {}
    Vec3 localSize() const { return size_; }
    void setLocalSize(Vec3 s) { size_ = s; }
    // The world box around the turned and scaled local box.
    Box worldBounds() const;
    // The same box in the space of another node (a table's root under a turned view).
    Box boundsIn(const Node& space) const;

  private:
    Box boxOf(const Affine& toSpace) const;
    Vec3 size_;
};

}  // namespace engine
