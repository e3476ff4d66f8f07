#include "engine/testing/TestInput.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine::testing {

namespace {
HeadlessBackend& backend() {
    HeadlessBackend* h = Engine::current().headless();
    if (!h) throw std::logic_error("test input needs the headless backend");
    return *h;
}

bool hits(Vec2 p, const Node* node) {
    Node* hit = Engine::current().input().hitTest(p);
    // A label lets the pointer through to the widget it sits on: that counts as hitting the label.
    return hit && (!node || hit->isDescendantOf(*node) || node->isDescendantOf(*hit));
}

Vec2 centre(const Node& node) {
    return node.transform().screenRect().centre();
}

// A drawn picture or rectangle as it stands on screen: its middle, half sizes and turn (counter-clockwise).
struct DrawnQuad {
    Vec2 middle, half;
    float cos = 1, sin = 0;
    explicit DrawnQuad(const DrawItem& item) : middle(item.rect.centre()) {
        const Vec2 size = item.extent.x > 0 ? item.extent : Vec2{item.rect.w, item.rect.h};
        half = size * 0.5f;
        const float radians = item.angle * 3.14159265358979323846f / 180.0f;
        cos = std::cos(radians), sin = std::sin(radians);
    }
    // A point of the picture's own frame (x right, y down, from its middle) on screen.
    Vec2 at(Vec2 own) const { return {middle.x + own.x * cos + own.y * sin, middle.y - own.x * sin + own.y * cos}; }
    bool covers(Vec2 p) const {
        const Vec2 d = p - middle;
        const float x = d.x * cos - d.y * sin, y = d.x * sin + d.y * cos;
        return std::fabs(x) <= half.x && std::fabs(y) <= half.y;
    }
};

void pointer(PointerEvent::Type type, Vec2 p) {
    backend().push(PointerEvent{type, p, 0});
}
}  // namespace

bool clickAt(Vec2 p) {
    bool hit = hits(p, nullptr);
    pointer(PointerEvent::Type::Down, p);
    pointer(PointerEvent::Type::Up, p);
    Engine::current().frames(1);
    return hit;
}

bool click(Node& node) {
    Vec2 p = centre(node);
    bool hit = hits(p, &node);
    clickAt(p);
    return hit;
}

bool drag(Node& node, const std::vector<Vec2>& path) {
    Vec2 start = centre(node);
    bool hit = hits(start, &node);
    pointer(PointerEvent::Type::Down, start);
    Engine::current().frames(1);
    Vec2 last = start;
    for (Vec2 p : path) {
        pointer(PointerEvent::Type::Move, p);
        Engine::current().frames(1);
        last = p;
    }
    pointer(PointerEvent::Type::Up, last);
    Engine::current().frames(1);
    return hit;
}

bool dragBy(Node& node, const std::vector<Vec2>& offsets) {
    Vec2 start = centre(node);
    std::vector<Vec2> path;
    for (Vec2 o : offsets) path.push_back(start + o);
    return drag(node, path);
}

std::optional<Vec2> visibleMiddle(const Node& node) {
    const auto& items = Engine::current().lastDrawList().items;
    std::set<std::uint64_t> own;
    auto collect = [&own](const Node& n, auto& self) -> void {
        own.insert(n.id());
        for (const auto& child : n.children()) self(*child, self);
    };
    collect(node, collect);
    auto drawn = [](const DrawItem& item) {
        return (item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Rect) && item.colour.a > 0.01f &&
               !item.skewed;
    };
    std::size_t first = items.size();
    for (std::size_t i = 0; i < items.size() && first == items.size(); ++i)
        if (items[i].node == node.id() && drawn(items[i])) first = i;
    if (first == items.size()) return std::nullopt;
    const DrawnQuad picture(items[first]);
    std::vector<DrawnQuad> above;
    for (std::size_t i = first + 1; i < items.size(); ++i)
        if (drawn(items[i]) && !own.count(items[i].node)) above.emplace_back(items[i]);
    // A grid over the picture; the shown points' middle, or the shown point nearest to it where the part that
    // shows bends round another picture.
    constexpr int STEPS = 40;
    std::vector<Vec2> shown;
    for (int i = 0; i < STEPS; ++i)
        for (int j = 0; j < STEPS; ++j) {
            const Vec2 own{picture.half.x * ((2 * i + 1) / float(STEPS) - 1),
                           picture.half.y * ((2 * j + 1) / float(STEPS) - 1)};
            const Vec2 p = picture.at(own);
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

void typeText(Node& field, const std::string& text, bool submit) {
    click(field);
    backend().push(TextEvent{text});
    if (submit) backend().push(KeyEvent{Key::Enter, true});
    Engine::current().frames(1);
}

void pressKey(Key key) {
    send(KeyEvent{key, true});
}

void send(const InputEvent& event) {
    backend().push(event);
    Engine::current().frames(1);
}

}  // namespace engine::testing
