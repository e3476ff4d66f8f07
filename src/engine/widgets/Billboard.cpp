/*
 * Draws the picture as an upright rectangle at the node's world origin, taking only a length and a
 * position from the world transform, so a rotation turns nothing.
 */
#include "engine/widgets/Billboard.h"

#include <cmath>

#include "engine/Draw.h"

namespace engine {

void Billboard::draw(DrawContext& ctx) const {
    float a = colour_.a * ctx.alpha;
    if (a <= 0) return;
    const Vec3 x = ctx.world.applyVector({1, 0, 0});
    const float scale = x.length();
    const Vec3 centre = ctx.world.translation();
    const Vec2 size = ctx.size * scale;
    DrawItem& item = ctx.list.items.emplace_back();
    item.kind = sprite().empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite;
    // World y grows upwards from the screen's centre and item y downwards from its top, hence the
    // minus sign.
    item.rect = {centre.x + ctx.screen.x * 0.5f - size.x * (ctx.pivot.x),
                 ctx.screen.y * 0.5f - centre.y - size.y * (1 - ctx.pivot.y), size.x, size.y};
    item.extent = size;
    item.node = ctx.node;
    item.colour = colour_.withAlpha(a);
    item.sprite = sprite();
}

}  // namespace engine
