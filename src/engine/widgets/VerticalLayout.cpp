#include "engine/widgets/VerticalLayout.h"

#include "engine/Node.h"

namespace engine {

void VerticalLayout::layout() {
    Node& n = node();
    float y = paddingTop;
    bool first = true;
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        Node& c = n.childAt(i);
        if (!c.activeSelf() || c.destroyRequested()) continue;
        if (!first) y += spacing;
        first = false;
        Transform& t = c.transform();
        float h = t.size().y;
        if (stretchWidth) {
            t.setAnchors({0, 1}, {1, 1});
            t.setSizeDelta({-(paddingLeft + paddingRight), h});
            t.setAnchoredPosition({(paddingLeft - paddingRight) * 0.5f, -(y + h * (1 - t.pivot().y))});
        } else {
            Vec2 a = t.anchoredPosition();
            Vec2 anchorX{t.anchorMin().x, 1}, anchorX2{t.anchorMax().x, 1};
            t.setAnchors(anchorX, anchorX2);
            t.setAnchoredPosition({a.x, -(y + h * (1 - t.pivot().y))});
        }
        y += h;
    }
    y += paddingBottom;
    Transform& self = n.transform();
    Vec2 sd = self.sizeDelta();
    float parentSpan = self.size().y - sd.y;  // what stretched anchors add
    self.setSizeDelta({sd.x, y - parentSpan});
}

}  // namespace engine
