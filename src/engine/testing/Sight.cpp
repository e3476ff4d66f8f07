/*
 * Judges what is visible from the engine's last draw list, in which a later item lies over an
 * earlier one. DrawnQuad turns an item into a box that may be rotated, spreads sample points over
 * it and tests points against it, so the answers are as fine as the grid. visibleMiddle works on
 * one picture of the node, while drawnOver and drawnOverBy share coveringIds. A change to the
 * scene shows up here only after a frame has produced a new draw list.
 */
#include "engine/testing/Sight.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine::testing {

namespace {

// A drawn item as it stands on screen: its middle, half sizes and turn (counter-clockwise).
struct DrawnQuad {
    // The half sizes run along the item's own axes, before the turn.
    Vec2 middle, half;
    float cos = 1, sin = 0;
    explicit DrawnQuad(const DrawItem& item) : middle(item.rect.centre()) {
        const bool texts = item.kind == DrawItem::Kind::Text;  // a run's box is its own, upright
        // Only the size switches to `extent`, when that is set and the item is not text; the
        // middle stays the rect's centre.
        const Vec2 size = item.extent.x > 0 && !texts ? item.extent : Vec2{item.rect.w, item.rect.h};
        half = size * 0.5f;
        const float radians = texts ? 0.0f : item.angle * 3.14159265358979323846f / 180.0f;
        cos = std::cos(radians), sin = std::sin(radians);
    }
    // A point of the item's own frame (x right, y down, from its middle) on screen.
    Vec2 at(Vec2 own) const { return {middle.x + own.x * cos + own.y * sin, middle.y - own.x * sin + own.y * cos}; }
    // Undoes the turn made by at() and compares in the item's own frame; the border counts as
    // covered. At 90 degrees at() sends (1, 0) to an offset of (0, -1), and this brings it back to
    // (1, 0).
    bool covers(Vec2 p) const {
        const Vec2 d = p - middle;
        const float x = d.x * cos - d.y * sin, y = d.x * sin + d.y * cos;
        return std::fabs(x) <= half.x && std::fabs(y) <= half.y;
    }
    // The item sampled on a grid of n x n points.
    std::vector<Vec2> samples(int n) const {
        // Points sit in the middle of the grid's cells, never on the border: for n = 4 they lie at
        // -0.75, -0.25, 0.25 and 0.75 of the half size.
        std::vector<Vec2> out;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                out.push_back(at({half.x * ((2 * i + 1) / float(n) - 1), half.y * ((2 * j + 1) / float(n) - 1)}));
        return out;
    }
};

// Skewed items are left out because a DrawnQuad can only describe a turned rectangle. An alpha of
// 0.05 or less counts as not drawn.
bool seen(const DrawItem& item) {
    const bool drawing =
        item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Rect || item.kind == DrawItem::Kind::Text;
    return drawing && item.colour.a > 0.05f && !item.skewed && item.rect.w > 0 && item.rect.h > 0;
}

// The ids of the node and everything below it, used to keep a node's own children from counting as
// covering it.
std::set<std::uint64_t> subtree(const Node& node) {
    std::set<std::uint64_t> ids;
    // The lambda takes itself as a parameter because its body cannot name a variable whose type is
    // still being deduced.
    auto collect = [&ids](const Node& n, auto& self) -> void {
        ids.insert(n.id());
        for (const auto& child : n.children()) self(*child, self);
    };
    collect(node, collect);
    return ids;
}

// Searches depth first and stops at the first match, giving a path such as "Root/Panel/Button". An
// id found under no root, say 7, comes back as "#7".
std::string nameOf(std::uint64_t id) {
    std::string found;
    auto look = [&](const Node& n, const std::string& above, auto& self) -> void {
        const std::string path = above.empty() ? n.name() : above + "/" + n.name();
        if (n.id() == id) found = path;
        for (const auto& child : n.children())
            if (found.empty()) self(*child, path, self);
    };
    for (const auto& root : Engine::current().roots())
        if (found.empty()) look(*root, "", look);
    return found.empty() ? "#" + std::to_string(id) : found;
}

}  // namespace

std::optional<Vec2> visibleMiddle(const Node& node) {
    const auto& items = Engine::current().lastDrawList().items;
    const std::set<std::uint64_t> own = subtree(node);
    // Text passes seen() but is dropped here, so it neither serves as the node's picture nor hides
    // one.
    auto picture = [](const DrawItem& item) {
        return seen(item) && (item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Rect);
    };
    std::size_t first = items.size();
    // Matches the node's own id and not its children's; `first` staying at items.size() means
    // nothing was found.
    for (std::size_t i = 0; i < items.size() && first == items.size(); ++i)
        if (items[i].node == node.id() && picture(items[i])) first = i;
    if (first == items.size()) return std::nullopt;
    std::vector<DrawnQuad> above;
    for (std::size_t i = first + 1; i < items.size(); ++i)
        if (picture(items[i]) && !own.count(items[i].node)) above.emplace_back(items[i]);
    // The shown points' middle, or the shown point nearest to it where the part that shows bends round another
    // picture.
    std::vector<Vec2> shown;
    // 1600 points; a point is kept only when no single quad above covers it.
    for (Vec2 p : DrawnQuad(items[first]).samples(40)) {
        bool covered = false;
        for (const auto& q : above) covered = covered || q.covers(p);
        if (!covered) shown.push_back(p);
    }
    if (shown.empty()) return std::nullopt;
    Vec2 sum;
    for (Vec2 p : shown) sum = sum + p;
    const Vec2 mean = sum * (1.0f / static_cast<float>(shown.size()));
    Vec2 best = shown.front();
    for (Vec2 p : shown)
        if ((p - mean).length() < (best - mean).length()) best = p;
    return best;
}

namespace {
// The nodes (of `among`, or any) whose later items cover more than `share` of one of the node's own items.
std::vector<std::uint64_t> coveringIds(const Node& node, float share, const std::set<std::uint64_t>* among) {
    const auto& items = Engine::current().lastDrawList().items;
    const std::set<std::uint64_t> own = subtree(node);
    constexpr int GRID = 16;
    std::vector<std::uint64_t> over;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!own.count(items[i].node) || !seen(items[i])) continue;
        const std::vector<Vec2> points = DrawnQuad(items[i]).samples(GRID);
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const DrawItem& later = items[j];
            if (own.count(later.node) || !seen(later) || (among && !among->count(later.node))) continue;
            // Keeps each node in the result once and saves sampling it again.
            if (std::find(over.begin(), over.end(), later.node) != over.end()) continue;
            const DrawnQuad q(later);
            int covered = 0;
            for (Vec2 p : points) covered += q.covers(p);
            // Each pair of an own item and a later item is judged alone, and coverage is not added
            // up. With a share of 0.02 and 256 points the limit is 5.12, so one item must cover 6
            // points; two items covering 4 each do not count.
            if (static_cast<float>(covered) > share * static_cast<float>(points.size())) over.push_back(later.node);
        }
    }
    return over;
}
}  // namespace

bool drawnOverBy(const Node& node, const Node& upper, float share) {
    // Nodes in both subtrees are skipped as the node's own, so an `upper` that lies inside `node`
    // gives false.
    const std::set<std::uint64_t> ids = subtree(upper);
    return !coveringIds(node, share, &ids).empty();
}

std::vector<std::string> drawnOver(const Node& node, float share) {
    std::vector<std::string> names;
    for (std::uint64_t id : coveringIds(node, share, nullptr)) names.push_back(nameOf(id));
    return names;
}

}  // namespace engine::testing
