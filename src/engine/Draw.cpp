#include "engine/Draw.h"

#include <cmath>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Transform.h"

namespace engine {

Rect DrawContext::rect() const {
    return Transform::screenRectOf(world, size, pivot, screen);
}

namespace {
// The turn on screen, in degrees, of the projected x axis (an upright one's zero keeps its sign, as atan2's does).
float degreesOf(Vec3 xAxis) {
    if (xAxis.y == 0 && xAxis.x > 0) return xAxis.y;
    return std::atan2(xAxis.y, xAxis.x) * 180.0f / 3.14159265358979323846f;
}

// The length of a projected axis. Exactly what std::hypot gives, without its cost where one part is zero (an
// upright item, as most are).
float axisLength(float x, float y) {
    if (y == 0) return std::fabs(x);
    if (x == 0) return std::fabs(y);
    return std::hypot(x, y);
}
}  // namespace

float DrawContext::angle() const {
    return degreesOf(world.applyVector({1, 0, 0}));
}

DrawItem& DrawContext::add(DrawItem::Kind kind) {
    DrawItem& item = list.items.emplace_back();
    item.kind = kind;
    item.rect = rect();
    const Vec3 ax = world.applyVector({1, 0, 0}), ay = world.applyVector({0, 1, 0});
    item.angle = degreesOf(ax);
    const float lx = axisLength(ax.x, ax.y), ly = axisLength(ay.x, ay.y);
    item.extent = {size.x * lx, size.y * ly};
    item.node = node;
    item.ambient = ambient;
    // The projection drops depth. Axes that stay at right angles draw as a turned rectangle.
    const float dot = ax.x * ay.x + ax.y * ay.y;
    if (lx > 0 && ly > 0 && std::fabs(dot) > 1e-3f * lx * ly) {
        item.skewed = true;
        const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
        const Vec3 picture[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        for (int i = 0; i < 4; ++i) {
            Vec3 w = world.apply(picture[i]);
            item.corners[static_cast<std::size_t>(i)] = {w.x + screen.x * 0.5f, screen.y * 0.5f - w.y};
        }
    }
    return item;
}

void DrawContext::pushClip() {
    Rect r = rect();
    if (clipStack && !clipStack->empty()) r = r.intersect(clipStack->back());
    if (clipStack) clipStack->push_back(r);
    DrawItem& item = add(DrawItem::Kind::PushClip);
    item.rect = r;
}

void DrawContext::popClip() {
    if (clipStack && !clipStack->empty()) clipStack->pop_back();
    add(DrawItem::Kind::PopClip);
}

void DrawWalker::walk(const Node& root) {
    // Drawn from its own place in its parent, as if the parent stood untransformed (a scene's roots have none).
    const Node* parent = root.parent();
    if (!parent) return walk(root, Above{nullptr, Engine::screenSize()});
    walk(root, Above{nullptr, parent->transform().size(), parent->transform().pivot()});
}

void DrawWalker::walkAgain(const AmbientPlace& place) {
    clips_ = place.clips;
    walk(*place.node, Above{place.hasWorld ? &place.world : nullptr, place.size, place.pivot, place.alpha, false});
}

void DrawWalker::walk(const Node& n, const Above& above) {
    if (!n.activeInHierarchy()) return;
    if (places_ && n.ambient() && !above.ambient) {
        AmbientPlace place{&n,
                           above.world != nullptr,
                           above.world ? *above.world : Affine{},
                           above.size,
                           above.pivot,
                           above.alpha,
                           clips_,
                           list_.items.size(),
                           0};
        std::vector<AmbientPlace>* places = std::exchange(places_, nullptr);  // none below it is listed
        walk(n, above);
        places_ = places;
        place.end = list_.items.size();
        places_->push_back(std::move(place));
        return;
    }
    // Between two showings the tree has gone cold: each node costs a read from memory for itself, its lists and
    // each component. Asked for together at the parent, the children's reads overlap instead of coming one by one.
    for (auto& child : n.children()) {
        const char* at = reinterpret_cast<const char*>(child.get());
        for (std::size_t k = 0; k < sizeof(Node); k += 64) __builtin_prefetch(at + k);
    }
    for (auto& c : n.components()) __builtin_prefetch(c.get());
    const Transform& t = n.transform();
    // The parent's size and pivot come down the walk: asking the transform would climb the parent chain again at
    // every node.
    const Affine local = t.localMatrixWithin(above.size, above.pivot);
    const Affine world = above.world ? *above.world * local : local;
    const Above here{&world, t.sizeWithin(above.size), t.pivot(), above.alpha * n.alpha(),
                     above.ambient || n.ambient()};
    DrawContext ctx{list_, measurer_, world, here.size, here.pivot, here.alpha, n.id(), screen_, here.ambient, &clips_};
    // The node is active: what is left of each component's activeAndEnabled is its own.
    auto& comps = n.components();
    for (auto& c : comps)
        if (c->enabledAndKept()) c->draw(ctx);
    for (auto& child : n.children()) walk(*child, here);
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if ((*it)->enabledAndKept()) (*it)->drawAfterChildren(ctx);
}

}  // namespace engine
