/*
 * Places each slot below the last at a running offset y, then fits the node's height to it;
 * without slots only the top and bottom padding count.
 */
#include "engine/widgets/VerticalLayout.h"

#include "engine/Node.h"

namespace engine {

void VerticalLayout::layout() {
    const float gap = currentSpacing();
    float y = paddingTop;
    bool first = true;
    for (const Slot& s : slots()) {
        if (!first) y += gap;
        first = false;
        Transform& t = s.node->transform();
        float h = s.size.y;
        if (stretchWidth) {
            t.setAnchors({0, 1}, {1, 1});
            // With side padding 10 and 20 and pivot x 0.5, the width shrinks by 30 and x becomes
            // -5, which puts the left edge at 10.
            t.setSizeDelta({-(paddingLeft + paddingRight), h});
            t.setAnchoredPosition(
                {paddingLeft - t.pivot().x * (paddingLeft + paddingRight), -(y + h * (1 - t.pivot().y))});
        } else {
            Vec2 a = t.anchoredPosition();
            t.setAnchors({t.anchorMin().x, 1}, {t.anchorMax().x, 1});
            t.setSizeDelta({t.sizeDelta().x, h});
            t.setAnchoredPosition({a.x, -(y + h * (1 - t.pivot().y))});
        }
        y += h;
    }
    fitHeight(y + paddingBottom);
}

}  // namespace engine
