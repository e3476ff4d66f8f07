#include "engine/Draw.h"

#include <atomic>
#include <cmath>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SceneChanges.h"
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

namespace {
// Numbers the whole walks made with a memory, across every memory: a node's marks name the walk that set them.
std::atomic<std::uint64_t> memoryWalks{0};
}  // namespace

void DrawWalker::walk(const Node& root) {
    // Drawn from its own place in its parent, as if the parent stood untransformed (a scene's roots have none).
    const Node* parent = root.parent();
    if (!parent) return walk(root, Above{nullptr, Engine::screenSize()});
    walk(root, Above{nullptr, parent->transform().size(), parent->transform().pivot()});
}

void DrawWalker::walkScene(const std::vector<std::unique_ptr<Node>>& roots) {
    if (!memory_) {
        for (std::size_t i = 0; i < roots.size(); ++i) walk(*roots[i]);
        return;
    }
    Memory& m = *memory_;
    const Vec2 top = Engine::screenSize();
    const std::uint64_t changes = SceneChanges::count(), unplaced = SceneChanges::unplacedCount();
    const bool usable = m.valid && m.unplaced == unplaced && m.measurer == &measurer_ && m.screen == screen_ &&
                        m.top == top && m.listedPlaces == (places_ != nullptr);
    m.valid = false;  // until this walk is done: one that fails leaves nothing to keep
    m.keptSubtrees_ = m.walkedNodes_ = 0;
    walk_ = ++memoryWalks;
    const std::size_t begin = list_.items.size(), places = places_ ? places_->size() : 0;
    const Above above{nullptr, top, {0.5f, 0.5f}, 1, false, Kept{usable, usable, m.walk, 0, 0, begin, places}};
    for (std::size_t i = 0; i < roots.size(); ++i) walk(*roots[i], above);
    m.list.screen = list_.screen;
    m.list.items.assign(list_.items.begin() + static_cast<std::ptrdiff_t>(begin), list_.items.end());
    if (places_) {
        m.places.assign(places_->begin() + static_cast<std::ptrdiff_t>(places), places_->end());
        for (AmbientPlace& p : m.places) p.begin -= begin, p.end -= begin;
    } else {
        m.places.clear();
    }
    m.valid = true;
    m.listedPlaces = places_ != nullptr;
    m.walk = walk_;
    m.changes = changes, m.unplaced = unplaced;
    m.measurer = &measurer_;
    m.screen = screen_, m.top = top;
    walk_ = 0;
}

void DrawWalker::walkAgain(const AmbientPlace& place) {
    clips_ = place.clips;
    walk(*place.node, Above{place.hasWorld ? &place.world : nullptr, place.size, place.pivot, place.alpha, false});
}

void DrawWalker::walk(const Node& n, const Above& above) {
    if (!n.activeInHierarchy()) return;
    if (!walk_) return listAndDraw(n, above, Kept{});
    const Memory& m = *memory_;
    const Kept& up = above.kept;
    Node::WalkMarks& marks = n.walkMarks_;
    // Its marks were set when its parent last walked its children: its items lie where they say in the memory's
    // list, laid there then or copied with its parent's since.
    const bool placed = up.placed && marks.recorded == up.walked;
    const std::size_t wasBegin = up.wasBegin + marks.begin, wasPlaces = up.wasPlaces + marks.placesBegin;
    const std::size_t begin = list_.items.size(), places = places_ ? places_->size() : 0;
    const bool inList = wasBegin + marks.count <= m.list.items.size() &&
                        (marks.places == 0 || (places_ && wasPlaces + marks.places <= m.places.size()));
    // A subtree that drew nothing, unchanged, draws nothing again wherever it now lies under the same opacity (a
    // table's hit areas under a camera on its way): whether a component draws at all is its own (Component::draw).
    const bool nothing =
        marks.count == 0 && marks.places == 0 && above.alpha == marks.alpha && above.ambient == marks.ambient;
    if ((up.same || nothing) && placed && marks.below <= m.changes && inList) {
        const auto from = m.list.items.begin() + static_cast<std::ptrdiff_t>(wasBegin);
        list_.items.insert(list_.items.end(), from, from + static_cast<std::ptrdiff_t>(marks.count));
        for (std::size_t k = 0; k < marks.places; ++k) {
            AmbientPlace place = m.places[wasPlaces + k];
            place.begin = place.begin - wasBegin + begin, place.end = place.end - wasBegin + begin;
            places_->push_back(std::move(place));
        }
        ++memory_->keptSubtrees_;
    } else {
        const Kept here{
            up.same && placed && marks.changed <= m.changes, placed, marks.walked, wasBegin, wasPlaces, begin, places};
        listAndDraw(n, above, here);
        marks.walked = walk_;
        ++memory_->walkedNodes_;
    }
    marks.recorded = walk_;
    marks.alpha = above.alpha, marks.ambient = above.ambient;
    marks.begin = begin - up.begin, marks.count = list_.items.size() - begin;
    marks.placesBegin = places - up.places, marks.places = (places_ ? places_->size() : 0) - places;
}

void DrawWalker::listAndDraw(const Node& n, const Above& above, const Kept& here) {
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
        draw(n, above, here);
        places_ = places;
        place.end = list_.items.size();
        places_->push_back(std::move(place));
        return;
    }
    draw(n, above, here);
}

void DrawWalker::draw(const Node& n, const Above& above, const Kept& here) {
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
    const Above below{
        &world, t.sizeWithin(above.size), t.pivot(), above.alpha * n.alpha(), above.ambient || n.ambient(), here};
    DrawContext ctx{list_,       measurer_, world,   below.size,    below.pivot,
                    below.alpha, n.id(),    screen_, below.ambient, &clips_};
    // The node is active: what is left of each component's activeAndEnabled is its own.
    auto& comps = n.components();
    for (auto& c : comps)
        if (c->enabledAndKept()) c->draw(ctx);
    for (auto& child : n.children()) walk(*child, below);
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if ((*it)->enabledAndKept()) (*it)->drawAfterChildren(ctx);
}

}  // namespace engine
