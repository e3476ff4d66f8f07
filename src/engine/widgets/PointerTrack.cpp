#include "engine/widgets/PointerTrack.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

float positionAlong(const Node& node, Vec2 p, bool vertical) {
    // In the node's local space, so that turned or scaled parents are handled too.
    Vec3 local = node.transform().screenToLocal(p);
    Vec2 size = node.transform().size(), pivot = node.transform().pivot();
    float along = vertical ? local.y + pivot.y * size.y : local.x + pivot.x * size.x;
    float span = vertical ? size.y : size.x;
    return span <= 0 ? 0 : std::clamp(along / span, 0.0f, 1.0f);
}

}  // namespace engine
