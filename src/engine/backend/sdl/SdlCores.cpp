// Areas drawn around the opaque cores of the pictures laid over them. Where an item later in the list paints part of
// an area with opaque pixels of its own, whatever lay beneath (the roulette wheel turning over its bowl and the felt;
// the result panel sliding in over the wheel; an opaque fill), what lies beneath it would only be painted over: it is
// drawn only in the rest of the area, in rectangles cut around the core, and the item with all that lies over it
// across the whole area. Only pixels known to be opaque count, from the very pixels the item is drawn from: a panel's
// rounded corners and the soft edge of its border are drawn over what lies beneath, as they blend with it.
// A core that, with all that lies over it, shows what it showed when a changed area last drew it (the result panel
// holding still over the turning wheel, with its small wheel and number) is not drawn again at all (HeldCore).
#include <algorithm>
#include <cmath>

#include "engine/ChangedArea.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace engine {

namespace {

bool aroundCores = true;

long pixelsOf(const std::vector<SDL_Rect>& bands) {
    long inside = 0;
    for (const SDL_Rect& band : bands) inside += static_cast<long>(band.w) * band.h;
    return inside;
}

// The rectangles of `area` outside the bands (rows of it, top to bottom, none overlapping): the rows above, beside
// and below each band.
std::vector<SDL_Rect> aroundBands(SDL_Rect area, const std::vector<SDL_Rect>& core) {
    std::vector<SDL_Rect> around;
    int y = area.y;
    for (const SDL_Rect& band : core) {
        if (band.y > y) around.push_back({area.x, y, area.w, band.y - y});
        if (band.x > area.x) around.push_back({area.x, band.y, band.x - area.x, band.h});
        const int right = band.x + band.w;
        if (right < area.x + area.w) around.push_back({right, band.y, area.x + area.w - right, band.h});
        y = band.y + band.h;
    }
    if (y < area.y + area.h) around.push_back({area.x, y, area.w, area.y + area.h - y});
    return around;
}

// The rectangle cut to the part, as the one band it makes there.
std::vector<SDL_Rect> solidRect(SDL_Rect r, SDL_Rect part) {
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&r, &part, &inside)) return {};
    return {inside};
}

// The bands of `part` inside which every pixel of a picture whose rows' opaque runs are `runs`, its top left corner
// at (x0, y0), is opaque. Rows alike there make one band however many they are; the others (a rounded corner's,
// each a little wider than the last) are taken CORE_BAND at a time, each band as wide as its narrowest row.
std::vector<SDL_Rect> solidBands(const std::vector<BlendSource::Ink>& runs, int x0, int y0, SDL_Rect part, int most) {
    const int top = std::max(part.y, y0), bottom = std::min(part.y + part.h, y0 + static_cast<int>(runs.size()));
    auto runAt = [&](int y) {
        const BlendSource::Ink& r = runs[static_cast<std::size_t>(y - y0)];
        const int from = std::max(part.x, x0 + r.from), to = std::min(part.x + part.w, x0 + r.to);
        return to > from ? BlendSource::Ink{from, to} : BlendSource::Ink{};
    };
    auto alike = [](BlendSource::Ink a, BlendSource::Ink b) { return a.from == b.from && a.to == b.to; };
    std::vector<SDL_Rect> bands;
    for (int y = top; y < bottom;) {
        BlendSource::Ink band = runAt(y);
        if (band.to <= band.from) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < bottom && alike(runAt(end), band)) ++end;
        if (end - y < most) {
            // Rows that differ: as many as fit in a band, as long as each keeps some of the band's columns.
            for (; end < bottom && end - y < most; ++end) {
                const BlendSource::Ink next = runAt(end);
                const BlendSource::Ink cut{std::max(band.from, next.from), std::min(band.to, next.to)};
                if (cut.to <= cut.from) break;
                band = cut;
            }
        }
        bands.push_back({band.from, y, band.to - band.from, end - y});
        y = end;
    }
    return bands;
}

// Per row of w x h ARGB pixels, `stride` apart: its longest run of opaque pixels.
std::vector<BlendSource::Ink> longestOpaqueRuns(const std::uint32_t* pixels, int w, int h, int stride) {
    std::vector<BlendSource::Ink> runs(static_cast<std::size_t>(std::max(h, 0)));
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        BlendSource::Ink& best = runs[static_cast<std::size_t>(y)];
        for (int x = 0; x < w;) {
            if (row[x] >> 24 != 0xFF) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < w && row[x] >> 24 == 0xFF) ++x;
            if (x - from > best.to - best.from) best = {from, x};
        }
    }
    return runs;
}

}  // namespace

void SdlRenderer::allowDrawingAroundCores(bool allowed) {
    aroundCores = allowed;
}

const std::vector<BlendSource::Ink>& SdlRenderer::solidRows(Kept& kept) {
    if (!kept.solid) kept.solid = longestOpaqueRuns(kept.blend.pixels.data(), kept.blend.w, kept.blend.h, kept.blend.w);
    return *kept.solid;
}

const std::vector<BlendSource::Ink>& SdlRenderer::solidRows(SdlPicture& picture) {
    if (!picture.solidRows) {
        // A surface whose pixels cannot be read as they are shows no core.
        const StretchTexels texels = StretchTexels::of(picture.surface);
        const SDL_Rect& r = picture.rect;
        picture.solidRows =
            texels.empty() || r.x < 0 || r.y < 0 || r.x + r.w > texels.w || r.y + r.h > texels.h
                ? std::vector<BlendSource::Ink>{}
                : longestOpaqueRuns(texels.pixels + static_cast<std::ptrdiff_t>(r.y) * texels.stride + r.x, r.w, r.h,
                                    texels.stride);
    }
    return *picture.solidRows;
}

std::vector<SDL_Rect> SdlRenderer::uprightCore(const DrawItem& item, bool moving, SDL_Rect part) {
    // Drawn whole and unfaded, upright, and by drawSprite's upright paths (an ambient decoration that pulses is
    // sampled as a turned one).
    if (!frameTarget_ || item.colour.a < 1 || item.fill < 1 || item.round || item.skewed || item.turned() ||
        item.ambient)
        return {};
    if (item.kind == DrawItem::Kind::Rect) {
        const std::shared_ptr<SdlPicture> none;
        const Quad q = quadOf(nullptr, {}, 0, 0, item, false, none);
        const std::optional<SDL_Rect> to = pathOf(q) == QuadPath::Plain ? softFillOf(q) : std::nullopt;
        return to ? solidRect(*to, part) : std::vector<SDL_Rect>{};
    }
    if (item.kind != DrawItem::Kind::Sprite) return {};
    const std::shared_ptr<SdlPicture> picture = pictureOf(item);
    if (!picture || !picture->surface) return {};
    const Quad q =
        quadOf(nullptr, picture->rect, picture->surface->w, picture->surface->h, item, picture->opaque, picture);
    if (pathOf(q) != QuadPath::Upright) return {};
    const UprightCopy c = uprightOf(q);
    constexpr float FAR = 1 << 20, LARGE = 1 << 14;
    if (!(std::fabs(c.dst.x) < FAR && std::fabs(c.dst.y) < FAR && c.dst.w <= LARGE && c.dst.h <= LARGE) || c.dw <= 0 ||
        c.dh <= 0)
        return {};
    // Every way drawUpright draws it puts the copy's top left corner at the whole pixels SDL truncates its
    // rectangle's to.
    const int x = static_cast<int>(c.dst.x), y = static_cast<int>(c.dst.y);
    // An opaque picture copied as it is, or stretched, tinted or not, stays opaque: a stretch mixes opaque texels
    // only, a tint of full alpha keeps them so, and an opaque pixel blended replaces what lies beneath.
    if (picture->opaque) return solidRect({x, y, c.dw, c.dh}, part);
    // A see-through one (a panel with rounded corners), settled, comes from its kept copy, made now as drawUpright
    // makes it (but for a large one made after the frame, stretched meanwhile).
    if (!moving) {
        const bool later = !c.tinted && static_cast<long>(c.dw) * c.dh >= LATER_COPY_PIXELS;
        Kept* kept = later ? findStretched(item.sprite, picture, c.part, c.dw, c.dh, q.col)
                           : stretched(item.sprite, picture, c.part, c.dw, c.dh, q.col);
        if (kept)
            return kept->blend.empty() ? std::vector<SDL_Rect>{} : solidBands(solidRows(*kept), x, y, part, CORE_BAND);
    }
    // Else it is drawn from the picture's own pixels, which at its own size are the copy's.
    if (c.resized) return {};
    return solidBands(solidRows(*picture), x, y, part, CORE_BAND);
}

std::optional<std::size_t> SdlRenderer::coreIn(const DrawList& list, const std::vector<bool>* settled, SDL_Rect part,
                                               std::size_t until, bool nested, std::vector<SDL_Rect>& core) {
    const long whole = static_cast<long>(part.w) * part.h;
    // Worth its parts: some thousands of pixels (each part is a pass over the items beneath), or most of an area. A
    // part of a cut area is a band of it as wide as the area (above or below a core) or beside a core: a small core
    // there is not worth more parts, however much of the part it is.
    const auto worth = [&](long inside) { return inside >= CORE_WORTH || (!nested && inside * 2 >= whole); };
    const auto movingAt = [&](std::size_t k) {
        return keptOnceSettled(list.items[k]) && !(!settled || (k < settled->size() && (*settled)[k]));
    };
    // Those that may be cut for, in the list's order: reaching far enough into the part, over something, with no
    // clip open at them; and the moving items that reach into the part.
    std::vector<std::size_t> candidates, moving;
    int open = 0;
    bool beneath = false;
    for (std::size_t k = 0; k < std::min(until, list.items.size()); ++k) {
        const DrawItem& item = list.items[k];
        if (item.kind == DrawItem::Kind::PushClip || item.kind == DrawItem::Kind::PopClip) {
            open += item.kind == DrawItem::Kind::PushClip ? 1 : -1;
            continue;
        }
        const PixelReach& r = reaches_[k];
        if (!r.into(part)) continue;
        if (open == 0 && beneath && (item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Rect) &&
            item.colour.a >= 1 && item.fill >= 1) {
            const float w =
                std::min(r.x1, static_cast<float>(part.x + part.w)) - std::max(r.x0, static_cast<float>(part.x));
            const float h =
                std::min(r.y1, static_cast<float>(part.y + part.h)) - std::max(r.y0, static_cast<float>(part.y));
            if (worth(static_cast<long>(w * h))) candidates.push_back(k);
        }
        beneath = true;
        if (movingAt(k)) moving.push_back(k);
    }
    if (candidates.empty()) return std::nullopt;
    // None beneath a core may be one that a cut would change: a moving upright picture is a stretch, ours cut part
    // by part as the whole area cuts it (aroundCore_), SDL's sampled afresh from the part of the picture that lands
    // in each part. Those at or after the first such are drawn whole.
    std::size_t firstCut = list.items.size();
    for (const std::size_t m : moving) {
        if (m >= candidates.back()) break;
        if (cutChanges_[m] == CUT_UNKNOWN) cutChanges_[m] = !stretchedByUsWhileMoving(list.items[m]);
        if (cutChanges_[m]) {
            firstCut = m;
            break;
        }
    }
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (*it > firstCut) continue;
        const DrawItem& item = list.items[*it];
        std::vector<SDL_Rect> found = item.skewed ? skewedCore(item, part) : uprightCore(item, movingAt(*it), part);
        if (!found.empty() && worth(pixelsOf(found))) {
            core = std::move(found);
            return *it;
        }
    }
    return std::nullopt;
}

void SdlRenderer::drawAround(const DrawList& list, bool covered, const std::vector<bool>* settled, SDL_Rect part,
                             std::size_t until, std::size_t k, const std::vector<SDL_Rect>& core, int depth) {
    ++(list.items[k].skewed ? skewedCoreAreas_ : uprightCoreAreas_);
    for (const SDL_Rect& piece : aroundBands(part, core)) {
        std::vector<SDL_Rect> inner;
        // A part smaller than a core worth cutting it for has none.
        const std::optional<std::size_t> j = depth < CORE_DEPTH && static_cast<long>(piece.w) * piece.h >= CORE_WORTH
                                                 ? coreIn(list, settled, piece, k, true, inner)
                                                 : std::optional<std::size_t>{};
        if (j) {
            drawAround(list, covered, settled, piece, k, *j, inner, depth + 1);
        } else {
            area_ = piece;
            drawAll(list, covered, settled, 0, nullptr, k);
        }
    }
    area_ = part;
    drawAll(list, covered, settled, k, nullptr, until);
}

bool SdlRenderer::overCore(const DrawList& list, const std::vector<bool>* settled, std::size_t k, SDL_Rect box,
                           HeldCore& into) const {
    into.over.clear(), into.settled.clear();
    if (std::any_of(turnStacks_.begin(), turnStacks_.end(), [&](const TurnStack& s) { return s.end > k; }))
        return false;
    std::vector<bool> pushed;  // whether each open clip is kept
    for (std::size_t j = k; j < list.items.size(); ++j) {
        const DrawItem& item = list.items[j];
        bool keep = reaches_[j].into(box);
        if (item.kind == DrawItem::Kind::PushClip) {
            const PixelReach r{item.rect.x * scale_ - 1, item.rect.y * scale_ - 1,
                               (item.rect.x + item.rect.w) * scale_ + 1, (item.rect.y + item.rect.h) * scale_ + 1};
            keep = r.into(box);
            pushed.push_back(keep);
        } else if (item.kind == DrawItem::Kind::PopClip) {
            keep = !pushed.empty() && pushed.back();
            if (!pushed.empty()) pushed.pop_back();
        }
        if (!keep) continue;
        into.over.push_back(item);
        into.settled.push_back(keptOnceSettled(item) && (!settled || (j < settled->size() && (*settled)[j])));
    }
    return true;
}

bool SdlRenderer::drawAroundCores(const DrawList& list, bool covered, const std::vector<bool>* settled, bool inArea) {
    if (!aroundCores || !frameTarget_ || !area_) {
        heldCores_.clear();
        return false;
    }
    const SDL_Rect area = *area_;
    std::vector<SDL_Rect> core;
    const std::optional<std::size_t> k = coreIn(list, settled, area, list.items.size(), false, core);
    // A held core this area reaches is drawn again unless what lies there is still what was kept.
    std::optional<HeldCore> held;
    HeldCore now;
    for (auto it = heldCores_.begin(); it != heldCores_.end();) {
        if (!SDL_HasIntersection(&it->box, &area)) {
            ++it;
            continue;
        }
        if (k && !held && it->over.front() == list.items[*k] && overCore(list, settled, *k, it->box, now) &&
            now.over == it->over && now.settled == it->settled)
            held = std::move(*it);
        it = heldCores_.erase(it);
    }
    if (!k) return false;
    // Stretches beneath the cores are cut part by part as the whole area cuts them.
    aroundCore_ = area;
    if (held) {
        std::vector<SDL_Rect> inside;
        for (const SDL_Rect& band : held->bands)
            if (SDL_Rect cut{}; SDL_IntersectRect(&band, &area, &cut)) inside.push_back(cut);
        for (const SDL_Rect& piece : aroundBands(area, inside)) {
            std::vector<SDL_Rect> beneath;
            const std::optional<std::size_t> j = static_cast<long>(piece.w) * piece.h >= CORE_WORTH
                                                     ? coreIn(list, settled, piece, list.items.size(), true, beneath)
                                                     : std::optional<std::size_t>{};
            if (j) {
                drawAround(list, covered, settled, piece, list.items.size(), *j, beneath, 2);
            } else {
                area_ = piece;
                drawAll(list, covered, settled);
            }
        }
        ++heldCoreAreas_;
        heldCores_.push_back(std::move(*held));
    } else {
        drawAround(list, covered, settled, area, list.items.size(), *k, core, 1);
        if (inArea && heldCores_.size() < HELD_CORES && pixelsOf(core) >= CORE_WORTH) {
            now.bands = core;
            now.box = core.front();
            for (const SDL_Rect& band : core) SDL_UnionRect(&now.box, &band, &now.box);
            if (overCore(list, settled, *k, now.box, now)) heldCores_.push_back(std::move(now));
        }
    }
    aroundCore_.reset();
    area_ = area;
    return true;
}

bool SdlRenderer::stretchedByUsWhileMoving(const DrawItem& item) {
    if (!frameTarget_ || item.kind != DrawItem::Kind::Sprite || item.round || item.turned() || item.skewed ||
        item.fill < 1)
        return false;
    const std::shared_ptr<SdlPicture> picture = pictureOf(item);
    if (!picture) return true;  // a stand-in, stretched from its painting
    if (!picture->surface || StretchTexels::of(picture->surface).empty()) return false;
    // stretchSoft leaves an opaque picture faded by its alpha alone to SDL.
    const Colour& c = item.colour;
    return !(picture->opaque && c.a < 1 && c.r > 0.99f && c.g > 0.99f && c.b > 0.99f);
}

}  // namespace engine
