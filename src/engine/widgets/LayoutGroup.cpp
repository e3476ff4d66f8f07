/*
 * Gathers the children to place, with their sizes, and offers the sums that the concrete layouts
 * use to place them and to resize their own node. Sizes are set through size deltas, so the share
 * that comes from the anchors has to be taken out or fixed first.
 */
#include "engine/widgets/LayoutGroup.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {

Vec2 LayoutElement::sizeOf(const Node& n) {
    Vec2 s = n.transform().size();
    if (auto* e = n.get<LayoutElement>()) {
        // Width and height are overridden separately, and 0 counts as a set size.
        if (e->preferredWidth >= 0) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.y = e->preferredHeight;
    }
    return s;
}

float LayoutGroup::currentSpacing() const {
    if (spacingOfScreen.x == 0 && spacingOfScreen.y == 0) return spacing;
    Vec2 screen = Engine::screenSize();
    return spacing + screen.x * spacingOfScreen.x + screen.y * spacingOfScreen.y;
}

const std::vector<LayoutGroup::Slot>& LayoutGroup::slots() const {
    std::vector<Slot>& out = slots_;
    out.clear();
    Node& n = node();
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        Node& c = n.childAt(i);
        // A child waiting to be destroyed gives up its slot at once, even if its element would
        // keep one.
        if (c.destroyRequested()) continue;
        auto* e = c.get<LayoutElement>();
        if (e && e->ignoreLayout) continue;
        if (!c.activeSelf() && !(e && e->keepSlotWhenInactive)) continue;
        out.push_back({&c, LayoutElement::sizeOf(c)});
    }
    return out;
}

void LayoutGroup::fitHeight(float h) {
    Transform& self = node().transform();
    Vec2 sd = self.sizeDelta();
    // For example, a size of 280 with a delta of -20 means the anchors give 300; a wanted height
    // of 150 then needs a delta of -150.
    float parentSpan = self.size().y - sd.y;  // what stretched anchors add
    self.setSizeDelta({sd.x, h - parentSpan});
}

void LayoutGroup::fitWidth(float w) {
    Transform& self = node().transform();
    Vec2 sd = self.sizeDelta();
    float parentSpan = self.size().x - sd.x;
    self.setSizeDelta({w - parentSpan, sd.y});
}

void placeTopLeft(Node& child, Vec2 topLeft, Vec2 size) {
    Transform& t = child.transform();
    t.setAnchor({0, 1});
    t.setSizeDelta(size);
    Vec2 pivot = t.pivot();
    // The position is that of the pivot, with y upwards: a child of 100 by 40 with its pivot in
    // the middle, placed at 10, 20, gets 60, -40.
    t.setAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

}  // namespace engine
