/*
 * Copies finished pixels out of a 32-bit surface and later back into it, so that unchanged items
 * need not be drawn again. For an area restore() comes first; when it gives none, worthKeeping()
 * says whether the area has come up before, and keep() must then run after the items before
 * Beneath::first are drawn and before that item is. restore() and worthKeeping() gather items
 * through the same walkBeneath(), so what was recorded and what is compared follow one rule.
 * Places and sightings are dropped together when the target's size or format changes.
 */
#include "engine/backend/sdl/Underlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ChangedArea.h"

namespace engine {

namespace {

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool isClip(const DrawItem& item) {
    return item.kind == DrawItem::Kind::PushClip || item.kind == DrawItem::Kind::PopClip;
}

// Walks the items beneath the first ambient item that reaches into the place, each passed to `visit` (which may
// stop the walk by returning false). Returns that first ambient item, or none: no ambient item reaches in, none
// lies beneath it, a clip is open at it, an item beneath is still moving (it is drawn from kept copies only once
// settled), or `visit` stopped.
template <class Visit>
std::optional<std::size_t> walkBeneath(const DrawList& list, const std::vector<bool>* settled, const SDL_Rect& place,
                                       const std::vector<PixelReach>& reaches, Visit&& visit) {
    std::size_t first = list.items.size();
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const DrawItem& item = list.items[k];
        if (item.ambient && !isClip(item) && reaches[k].into(place)) {
            first = k;
            break;
        }
    }
    // An ambient item at index 0 has nothing under it to keep.
    if (first == list.items.size() || first == 0) return std::nullopt;
    int open = 0;
    std::size_t seen = 0;
    for (std::size_t k = 0; k < first; ++k) {
        const DrawItem& item = list.items[k];
        if (isClip(item)) {
            // Clips go to `visit` wherever they lie, since they cut the items after them; a
            // changed clip must make a kept place stale.
            open += item.kind == DrawItem::Kind::PushClip ? 1 : -1;
        } else if (!reaches[k].into(place)) {
            // Items outside the place are passed over unseen, so they may change without costing
            // the place.
            continue;
        } else if (settled && keptOnceSettled(item) && !(k < settled->size() && (*settled)[k])) {
            // With a `settled` list given, an index past its end counts as still moving.
            return std::nullopt;
        }
        // `seen` numbers the visited items only, so it indexes Beneath::items, not the draw list.
        if (!visit(seen++, item)) return std::nullopt;
    }
    if (open != 0) return std::nullopt;
    return first;
}

// Rows of `area` between the target and a place's own pixels (rows of the place's width).
void copyRows(SDL_Surface* target, const SDL_Rect& place, std::vector<std::uint32_t>& pixels, const SDL_Rect& area,
              bool toTarget) {
    // `area` must lie inside both `place` and the target: nothing is cut here. restore() has this
    // from holds() and from the bounds check in keep().
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return;
    const std::size_t bytes = static_cast<std::size_t>(area.w) * 4;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = static_cast<char*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch +
                    static_cast<std::ptrdiff_t>(area.x) * 4;
        // For a place at (100, 50) 40 wide and an area starting at (110, 52), the first kept pixel
        // is 2 * 40 + 10 = 90.
        std::uint32_t* kept = pixels.data() + static_cast<std::size_t>(y - place.y) * place.w + (area.x - place.x);
        if (toTarget) {
            std::memcpy(row, kept, bytes);
        } else {
            std::memcpy(kept, row, bytes);
        }
    }
    if (lock) SDL_UnlockSurface(target);
}

}  // namespace

// Rounds outward before adding the margin: x 10.3 and width 20 at scale 1.5 span 15.45 to 45.45,
// giving 13 to 48.
PixelReach PixelReach::of(const DrawItem& item, float scale) {
    const Rect r = reachOf(item);
    return {std::floor(r.x * scale) - 2, std::floor(r.y * scale) - 2, std::ceil((r.x + r.w) * scale) + 2,
            std::ceil((r.y + r.h) * scale) + 2};
}

std::vector<PixelReach> PixelReach::ofAll(const DrawList& list, float scale) {
    std::vector<PixelReach> out;
    out.reserve(list.items.size());
    for (const DrawItem& item : list.items) out.push_back(of(item, scale));
    return out;
}

// Compares size and format, not the surface itself, so another surface of the same shape keeps the
// places. On a mismatch everything is cleared before the new shape is noted.
bool Underlay::sameTarget(const SDL_Surface* target) {
    const Target now{target->w, target->h, target->format->format};
    if (now == target_) return true;
    clear();
    target_ = now;
    return false;
}

std::optional<std::size_t> Underlay::restore(SDL_Surface* target, const SDL_Rect& area, const DrawList& list,
                                             const std::vector<bool>* settled, const std::vector<PixelReach>& reaches,
                                             std::uint64_t frame) {
    if (!target || target->format->BytesPerPixel != 4 || !sameTarget(target)) return std::nullopt;
    // Runs from the back so that erasing entry i leaves the indices still to come valid; the
    // latest kept place is tried first.
    for (std::size_t i = places_.size(); i-- > 0;) {
        Place& place = places_[i];
        if (!holds(place.rect, area)) continue;
        const std::vector<DrawItem>& kept = place.beneath.items;
        std::size_t counted = 0;
        const std::optional<std::size_t> first =
            walkBeneath(list, settled, place.rect, reaches, [&](std::size_t k, const DrawItem& item) {
                ++counted;
                return k < kept.size() && kept[k] == item;
            });
        // The count catches a list that got shorter: with five items kept and only the first three
        // still there, each comparison passes but 3 != 5.
        if (!first || counted != kept.size()) {
            places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        copyRows(target, place.rect, place.pixels, area, true);
        place.lastUsed = frame;
        ++restores_;
        // This index belongs to the current list and may differ from the one at keeping time, as
        // items outside the place can come and go.
        return first;
    }
    return std::nullopt;
}

std::optional<Beneath> Underlay::worthKeeping(const SDL_Rect& area, const DrawList& list,
                                              const std::vector<bool>* settled, const std::vector<PixelReach>& reaches,
                                              std::uint64_t frame) {
    auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return SDL_RectEquals(&s.rect, &area); });
    // Only an earlier frame counts, so an area drawn twice in one frame is not yet worth keeping.
    // Seen at frame 100, it qualifies up to frame 220. Testing the order first also keeps the
    // unsigned subtraction from wrapping.
    const bool again = seen != seen_.end() && seen->frame < frame && frame - seen->frame <= UNUSED_FRAMES;
    if (seen == seen_.end()) {
        // Drops the entry added first, even if it was seen again lately: a new sighting updates
        // the frame, not the position.
        if (seen_.size() >= MAX_SEEN) seen_.erase(seen_.begin());
        seen_.push_back({area, frame});
    } else {
        seen->frame = frame;
    }
    if (!again) return std::nullopt;
    Beneath out;
    const std::optional<std::size_t> first =
        walkBeneath(list, settled, area, reaches, [&](std::size_t, const DrawItem& item) {
            out.items.push_back(item);
            return true;
        });
    if (!first) return std::nullopt;
    out.first = *first;
    return out;
}

void Underlay::keep(SDL_Surface* target, const SDL_Rect& area, Beneath beneath, std::uint64_t frame) {
    if (!target || target->format->BytesPerPixel != 4 || area.w <= 0 || area.h <= 0) return;
    // Called for its clearing: places from a target of another shape must not stay beside this
    // one.
    sameTarget(target);
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect inside{};
    // An area partly outside the target is refused rather than cut, so each kept place has pixels
    // for its full rectangle.
    if (!SDL_IntersectRect(&area, &whole, &inside) || !SDL_RectEquals(&inside, &area)) return;
    const std::size_t size = static_cast<std::size_t>(area.w) * area.h;
    // An area over the whole budget is turned away before it can push out the others: 1920 x 1080
    // takes 8,294,400 of 8,388,608 bytes and still fits.
    if (size * 4 > MAX_BYTES) return;
    // A place kept for the same rectangle is replaced; room is made by the longest unused going first.
    std::erase_if(places_, [&](const Place& p) { return SDL_RectEquals(&p.rect, &area); });
    auto oldest = [&] {
        return std::min_element(places_.begin(), places_.end(),
                                [](const Place& a, const Place& b) { return a.lastUsed < b.lastUsed; });
    };
    // This ends with room made, at the latest when no place is left, since the new one alone fits
    // the budget.
    while (!places_.empty() && (places_.size() >= MAX_PLACES || bytes() + size * 4 > MAX_BYTES))
        places_.erase(oldest());
    Place& place = places_.emplace_back();
    place.rect = area;
    place.beneath = std::move(beneath);
    place.pixels.resize(size);
    place.lastUsed = frame;
    copyRows(target, area, place.pixels, area, false);
    // Once kept, the area leaves the sightings; if its place is dropped later, it must be seen
    // twice again.
    std::erase_if(seen_, [&](const Seen& s) { return SDL_RectEquals(&s.rect, &area); });
}

void Underlay::clear() {
    places_.clear();
    seen_.clear();
}

// An entry 120 frames old stays and one of 121 goes. `frame` must not run behind the stored
// frames: the unsigned difference would wrap and drop them.
void Underlay::evict(std::uint64_t frame) {
    std::erase_if(places_, [&](const Place& p) { return frame - p.lastUsed > UNUSED_FRAMES; });
    std::erase_if(seen_, [&](const Seen& s) { return frame - s.frame > UNUSED_FRAMES; });
}

// Counts pixels only; the copied draw items are outside the budget.
std::size_t Underlay::bytes() const {
    std::size_t total = 0;
    for (const Place& place : places_) total += place.pixels.size() * sizeof(std::uint32_t);
    return total;
}

}  // namespace engine
