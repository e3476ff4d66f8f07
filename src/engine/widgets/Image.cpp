/*
 * Queues one draw item carrying the sprite, tint, fill and shape, or none when the image is fully
 * transparent or its fill is zero.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/Draw.h"

namespace engine {

Image& Image::setFillAmount(float f) {
    // Values outside 0..1 are clamped, so 1.2 shows the whole image and -0.5 none of it.
    changeLook(fill_, std::clamp(f, 0.0f, 1.0f));
    return *this;
}

void Image::draw(DrawContext& ctx) const {
    float a = colour_.a * ctx.alpha;
    if (a <= 0 || fill_ <= 0) return;
    DrawItem& item = ctx.add(sprite_.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite);
    item.colour = colour_.withAlpha(a);
    item.sprite = sprite_;
    item.fill = fill_;
    item.fillMethod = fillMethod_;
    item.round = round_;
}

}  // namespace engine
