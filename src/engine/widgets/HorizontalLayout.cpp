/*
 * Walks the slots with a running x, adding the gap before each child but the first, and ends by
 * fitting the node's width to where x stopped.
 */
#include "engine/widgets/HorizontalLayout.h"

#include "engine/Node.h"

namespace engine {

void HorizontalLayout::layout() {
    const float gap = currentSpacing();
    float x = paddingLeft;
    bool first = true;
    for (const Slot& s : slots()) {
        if (!first) x += gap;
        first = false;
        Transform& t = s.node->transform();
        float w = s.size.x;
        if (stretchHeight) {
            t.setAnchors({0, 0}, {0, 1});
            t.setSizeDelta({w, -(paddingTop + paddingBottom)});
            // The pivot shares out the padding: with top 10, bottom 20 and pivot 0.5 the height is
            // 30 less than the parent's and y is 20 - 15 = 5.
            t.setAnchoredPosition({x + w * t.pivot().x, paddingBottom - t.pivot().y * (paddingTop + paddingBottom)});
        } else {
            Vec2 a = t.anchoredPosition();
            t.setAnchors({0, t.anchorMin().y}, {0, t.anchorMax().y});
            t.setSizeDelta({w, t.sizeDelta().y});
            t.setAnchoredPosition({x + w * t.pivot().x, a.y});
        }
        x += w;
    }
    fitWidth(x + paddingRight);
}

}  // namespace engine
