#include "engine/ChangedArea.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace engine {

namespace {

// An item that puts pixels on screen, with the clip it is drawn under (none: the whole screen).
struct Drawn {
    const DrawItem* item;
    std::optional<Rect> clip;
    std::size_t hash;
    std::size_t index;  // in the list
};

bool visible(const DrawItem& i) {
    switch (i.kind) {
        case DrawItem::Kind::Rect:
        case DrawItem::Kind::Sprite:
            return i.colour.a > 0 && i.fill > 0;
        case DrawItem::Kind::Text:
            return i.colour.a > 0 && !i.text.empty();
        default:
            return false;
    }
}

void mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

void mix(std::size_t& h, float v) {
    mix(h, static_cast<std::size_t>(std::bit_cast<std::uint32_t>(v)));
}

void mix(std::size_t& h, const Rect& r) {
    mix(h, r.x), mix(h, r.y), mix(h, r.w), mix(h, r.h);
}

// Enough of the item to tell most different items apart; equal items always hash alike.
std::size_t hashOf(const DrawItem& i, const std::optional<Rect>& clip) {
    std::size_t h = static_cast<std::size_t>(i.kind);
    mix(h, i.rect), mix(h, i.angle), mix(h, static_cast<std::size_t>(i.node));
    mix(h, i.colour.r), mix(h, i.colour.g), mix(h, i.colour.b), mix(h, i.colour.a);
    mix(h, std::hash<std::string>{}(i.sprite)), mix(h, std::hash<std::string>{}(i.text));
    if (clip) mix(h, *clip);
    return h;
}

// The list's items that put pixels on screen, into `out` (whose storage is reused frame after frame); with
// `hashed`, each with its hash.
void drawnItems(const DrawList& list, std::vector<Drawn>& out, std::vector<Rect>& clips, bool hashed) {
    out.clear();
    clips.clear();
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const DrawItem& i = list.items[k];
        if (i.kind == DrawItem::Kind::PushClip) {
            clips.push_back(i.rect);  // already cut by the clip around it
        } else if (i.kind == DrawItem::Kind::PopClip) {
            if (!clips.empty()) clips.pop_back();
        } else if (visible(i)) {
            std::optional<Rect> clip;
            if (!clips.empty()) clip = clips.back();
            out.push_back({&i, clip, hashed ? hashOf(i, clip) : 0, k});
        }
    }
}

bool same(const Drawn& a, const Drawn& b) {
    return a.hash == b.hash && a.clip == b.clip && *a.item == *b.item;
}

Rect boxOf(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Rectangles that overlap or touch become the box around them, until none overlaps another.
void merge(std::vector<Rect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (overlap(rects[i], rects[j])) {
                    rects[i] = boxOf(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

// A part-filled radial picture, upright: drawn as the pixels of its picture whose middles lie inside its sector.
bool sector(const DrawItem& i) {
    return i.kind == DrawItem::Kind::Sprite && i.fillMethod == FillMethod::Radial && i.fill > 0 && i.fill < 1 &&
           !i.turned() && !i.skewed && !i.round;
}

// The same sector picture with another share filled: only the pixels between the two edges differ.
bool refilled(const DrawItem& a, const DrawItem& b) {
    if (!sector(a) || !sector(b) || a.fill == b.fill) return false;
    DrawItem same = b;
    same.fill = a.fill;
    return same == a;
}

// Where the pixels of a sector picture filled to `from` and to `to` differ: the box of the wedge between the two
// edges (clockwise from straight up about the rectangle's centre), within the rectangle, a unit wider for the
// pixels the edges cross.
Rect wedgeOf(const Rect& r, float from, float to) {
    constexpr float TURN = 6.28318530717958647692f;
    const Vec2 c = r.centre();
    const float reach = std::hypot(r.w, r.h) / 2;
    const float a0 = std::min(from, to) * TURN, a1 = std::max(from, to) * TURN;
    float x0 = c.x, y0 = c.y, x1 = c.x, y1 = c.y;
    auto take = [&](float a) {
        const float x = c.x + reach * std::sin(a), y = c.y - reach * std::cos(a);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    take(a0), take(a1);
    for (int quarter = 1; quarter < 4; ++quarter)
        if (const float a = static_cast<float>(quarter) * TURN / 4; a > a0 && a < a1) take(a);
    return Rect{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2}.intersect({r.x - 1, r.y - 1, r.w + 2, r.h + 2});
}

bool linedUpAllowed = true;

// Beside ambient pictures, at most this many other items may have changed in lists found to line up: each changed
// item is compared with every item on screen.
constexpr std::size_t MOST_OTHERS_LINED_UP = 8;

bool drawsPixels(DrawItem::Kind kind) {
    return kind == DrawItem::Kind::Rect || kind == DrawItem::Kind::Sprite || kind == DrawItem::Kind::Text;
}

// Whether the two lists line up: as long, each item equal to the one at its place in the other but a few that
// changed (marked in `differs`: ambient pictures, and up to MOST_OTHERS_LINED_UP pictures, rectangles or texts;
// never a clip, which would move what is drawn under it), none of which equals another item of the lists on
// screen. What the matching by hashes finds is then known without hashing or searching: each equal item is matched
// at its own place (no earlier item left unmatched equals it), each item that changed is found nowhere. A resting
// table's lists, whose decorations alone are shown anew, line up, and so do those of a turning wheel over a still
// table.
bool linedUp(const DrawList& shown, const DrawList& next, std::vector<bool>& differs,
             std::vector<std::size_t>& changed) {
    if (!linedUpAllowed || shown.items.size() != next.items.size()) return false;
    differs.assign(next.items.size(), false);
    changed.clear();
    std::size_t others = 0;
    for (std::size_t k = 0; k < next.items.size(); ++k) {
        const DrawItem &a = shown.items[k], &b = next.items[k];
        if (a == b) continue;
        const bool decoration =
            a.ambient && b.ambient && a.kind == DrawItem::Kind::Sprite && b.kind == DrawItem::Kind::Sprite;
        if (!decoration && (!drawsPixels(a.kind) || !drawsPixels(b.kind) || ++others > MOST_OTHERS_LINED_UP))
            return false;
        differs[k] = true;
        changed.push_back(k);
    }
    // Equal items are drawn by the same node at the same place: only those need comparing whole.
    for (std::size_t m = 0; m < shown.items.size(); ++m) {
        const DrawItem& s = shown.items[m];
        for (const std::size_t j : changed) {
            const DrawItem &now = next.items[j], &was = shown.items[j];
            if (s.node == now.node && s.rect == now.rect && s == now) return false;
            if (m != j && !differs[m] && s.node == was.node && s.rect == was.rect && s == was) return false;
        }
    }
    return true;
}

}  // namespace

void allowLinedUpLists(bool allowed) {
    linedUpAllowed = allowed;
}

float ChangedArea::area(Vec2 screen) const {
    if (whole) return screen.x * screen.y;
    float sum = 0;
    for (const Rect& r : rects) sum += r.w * r.h;
    return sum;
}

bool keptOnceSettled(const DrawItem& item) {
    // A part-filled radial picture (a turn ring) is a fan of triangles, settled or not.
    const bool radial = item.fillMethod == FillMethod::Radial && item.fill < 1;
    return item.kind == DrawItem::Kind::Sprite && !item.turned() && !item.skewed && !radial;
}

Rect reachOf(const DrawItem& item, const InkReach& ink) {
    Rect r = item.rect;
    if (item.skewed) {
        for (const Vec2& c : item.corners) r = boxOf(r, {c.x, c.y, 0, 0});
        if (item.kind == DrawItem::Kind::Sprite && ink) {
            // The picture's point (u, v), from its middle in shares of its sides, lands at m + u e1 + v e2: its
            // ink's circle lands in an ellipse, the same whatever the picture's turn in its own plane (a turning
            // roulette wheel), whose box is far smaller than the box its turned corners sweep. A screen unit more
            // for the smoothing.
            const float share = ink(item.sprite);
            if (share >= 0) {
                const Vec2& c0 = item.corners[0];
                const Vec2 e1{item.corners[1].x - c0.x, item.corners[1].y - c0.y};
                const Vec2 e2{item.corners[3].x - c0.x, item.corners[3].y - c0.y};
                const Vec2 m{(c0.x + item.corners[2].x) / 2, (c0.y + item.corners[2].y) / 2};
                const float rx = share * std::hypot(e1.x, e2.x) + 1, ry = share * std::hypot(e1.y, e2.y) + 1;
                return r.intersect({m.x - rx, m.y - ry, 2 * rx, 2 * ry});
            }
        }
    }
    if (item.kind == DrawItem::Kind::Sprite && item.turned() && !item.skewed && ink && item.extent.x > 0 &&
        item.extent.y > 0) {
        // Turned about the rectangle's centre, the ink stays inside its circle; a screen unit more for the
        // smoothing of the turn itself.
        const float share = ink(item.sprite);
        if (share >= 0) {
            const float reach = share * std::max(item.extent.x, item.extent.y) + 1;
            const Vec2 c = r.centre();
            return r.intersect({c.x - reach, c.y - reach, 2 * reach, 2 * reach});
        }
    }
    if (item.kind != DrawItem::Kind::Text) return r;
    // A line's marks stand above and below its box, an italic or bold letter a little past its ends.
    const float s = item.fontSize;
    r = {r.x - s * 0.5f, r.y - s * 0.75f, r.w + s, r.h + s * 1.5f};
    if (item.turned()) {  // turned about its centre: anywhere within its half diagonal
        const Vec2 c = r.centre();
        const float reach = std::hypot(r.w, r.h) / 2;
        r = {c.x - reach, c.y - reach, 2 * reach, 2 * reach};
    }
    if (item.shadow && item.shadowColour.a > 0)
        r = boxOf(r, {r.x + item.shadowOffset.x, r.y + item.shadowOffset.y, r.w, r.h});
    return r;
}

ChangedArea changedArea(const DrawList& shown, const DrawList& next, const std::vector<bool>& shownSettled,
                        float wholeShare, const InkReach& ink) {
    ChangedArea out;
    out.settled.assign(next.items.size(), false);
    if (shown.screen != next.screen) {
        out.whole = true;
        return out;
    }
    auto wasSettled = [&](std::size_t shownIndex) {
        return shownSettled.empty() || (shownIndex < shownSettled.size() && shownSettled[shownIndex]);
    };
    // Called for every frame: the working lists keep their storage from one call to the next.
    thread_local std::vector<Drawn> before, after;
    thread_local std::vector<Rect> clips;
    thread_local std::vector<std::pair<std::size_t, std::size_t>> waiting;  // (hash, index in `before`)
    thread_local std::vector<bool> matched, alone;
    thread_local std::vector<bool> differs;
    thread_local std::vector<std::size_t> changedItems;
    const bool lined = linedUp(shown, next, differs, changedItems);
    out.linedUp = lined;
    if (lined) out.differing = changedItems;
    drawnItems(shown, before, clips, !lined);
    drawnItems(next, after, clips, !lined);
    matched.assign(before.size(), false);
    std::vector<Rect> marked;
    auto mark = [&](const Drawn& d) {
        Rect r = reachOf(*d.item, ink);
        if (d.clip) r = r.intersect(*d.clip);
        if (r.w > 0 && r.h > 0) marked.push_back(r);
    };
    // An item kept but drawn before one it used to be drawn after has moved in the order: where it lies, the
    // pixels may differ. Those drawn in the old order are the ones whose old place comes after every earlier one.
    std::size_t latest = 0;
    bool any = false;
    // A sector picture found nowhere waits for its old fill (refilled): its place then is only the wedge between
    // them, when nothing that was drawn between it and its neighbours in the order moved past it.
    struct Refill {
        std::size_t after;                  // in `after`
        std::optional<std::size_t> before;  // the last item matched in order before it, in `before`
    };
    thread_local std::vector<Refill> refills;
    refills.clear();
    thread_local std::vector<std::optional<std::size_t>> foundAt;  // per item of `after`: its match in `before`
    foundAt.assign(after.size(), std::nullopt);
    // The next list's item `d`, matched to the item of `before` at `found` or found nowhere.
    auto take = [&](const Drawn& d, std::optional<std::size_t> found) {
        if (!found) {
            if (sector(*d.item)) {
                refills.push_back(
                    {static_cast<std::size_t>(&d - after.data()), any ? std::optional(latest) : std::nullopt});
            } else {
                mark(d);
            }
            return;
        }
        foundAt[static_cast<std::size_t>(&d - after.data())] = *found;
        matched[*found] = true;
        out.settled[d.index] = true;
        if (any && *found < latest) {
            mark(d);
        } else {
            latest = *found, any = true;
            // Drawn from kept copies from now on.
            if (!wasSettled(before[*found].index) && keptOnceSettled(*d.item)) mark(d);
        }
    };
    if (lined) {
        // Each equal item is drawn in both lists alike, at the same place of `before` as of the list.
        thread_local std::vector<std::size_t> place;
        place.assign(shown.items.size(), 0);
        for (std::size_t k = 0; k < before.size(); ++k) place[before[k].index] = k;
        for (const Drawn& d : after) take(d, differs[d.index] ? std::nullopt : std::optional(place[d.index]));
    } else {
        // Each item on screen waits, by its hash, to be matched once by an equal item of the next list, the
        // earliest first.
        waiting.clear();
        for (std::size_t k = 0; k < before.size(); ++k) waiting.emplace_back(before[k].hash, k);
        std::sort(waiting.begin(), waiting.end());
        // Most items of the next list are the items on screen, in their order. The one after the last matched is
        // the earliest equal one waiting wherever no other item on screen shares its hash: it is taken without a
        // search.
        alone.assign(before.size(), false);
        for (std::size_t w = 0; w < waiting.size(); ++w)
            alone[waiting[w].second] = (w == 0 || waiting[w - 1].first != waiting[w].first) &&
                                       (w + 1 == waiting.size() || waiting[w + 1].first != waiting[w].first);
        for (const Drawn& d : after) {
            std::optional<std::size_t> found;
            const std::size_t inOrder = any ? latest + 1 : 0;
            if (inOrder < before.size() && alone[inOrder] && !matched[inOrder] && same(before[inOrder], d)) {
                found = inOrder;
            } else {
                for (auto it = std::lower_bound(waiting.begin(), waiting.end(), std::pair{d.hash, std::size_t{0}});
                     it != waiting.end() && it->first == d.hash; ++it)
                    if (!matched[it->second] && same(before[it->second], d)) {
                        found = it->second;
                        break;
                    }
            }
            take(d, found);
        }
    }
    for (const Refill& f : refills) {
        const Drawn& d = after[f.after];
        // The next item matched after it, in `before`: the old fill must lie between its neighbours there.
        std::size_t next = before.size();
        for (std::size_t j = f.after + 1; j < after.size(); ++j)
            if (foundAt[j]) {
                next = *foundAt[j];
                break;
            }
        const std::size_t first = f.before ? *f.before + 1 : 0;
        std::optional<std::size_t> old;
        for (std::size_t k = first; k < std::min(next, before.size()) && !old; ++k)
            if (!matched[k] && before[k].clip == d.clip && refilled(*before[k].item, *d.item)) old = k;
        if (!old) {
            mark(d);
            continue;
        }
        matched[*old] = true;
        Rect r = wedgeOf(d.item->rect, before[*old].item->fill, d.item->fill);
        if (d.clip) r = r.intersect(*d.clip);
        if (r.w > 0 && r.h > 0) marked.push_back(r);
    }
    for (std::size_t k = 0; k < before.size(); ++k)
        if (!matched[k]) mark(before[k]);

    const Rect screen{0, 0, next.screen.x, next.screen.y};
    for (Rect& r : marked) r = r.intersect(screen);
    std::erase_if(marked, [](const Rect& r) { return r.w <= 0 || r.h <= 0; });
    merge(marked);
    if (marked.size() > MAX_CHANGED_RECTS) {
        Rect box = marked.front();
        for (const Rect& r : marked) box = boxOf(box, r);
        marked = {box};
    }
    out.rects = std::move(marked);
    if (out.area(next.screen) > wholeShare * screen.w * screen.h) {
        out.whole = true;
        out.rects.clear();
    }
    return out;
}

}  // namespace engine
