#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "engine/ChangedArea.h"
#include "engine/SpritePainters.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SoftFill.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace engine {

namespace {

constexpr SDL_Color BACKDROP{16, 22, 28, 255};
// Kept textures not used for this many frames go once the cache is larger than the limit.
constexpr std::uint64_t UNUSED_FRAMES = 120;
constexpr std::size_t TEXT_LIMIT = 512, STAND_IN_LIMIT = 160;
constexpr int MOVING_STAND_IN_STEP = 16;
constexpr float PI = 3.14159265358979323846f;
// See-through pixels around a picture that is turned (SdlRenderer::bordered).
constexpr int BORDER = 1;

Uint8 byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color sdlColour(const Colour& c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::uint32_t copyTint(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

bool isWhite(const Colour& c) {
    return c.r > 0.995f && c.g > 0.995f && c.b > 0.995f;
}

// The draw list gives a turned item's bounding box; its own width and height follow from the box and the turn.
void unturnedSize(float boxW, float boxH, float degrees, float& w, float& h) {
    float c = std::fabs(std::cos(degrees * PI / 180)), s = std::fabs(std::sin(degrees * PI / 180));
    float det = c * c - s * s;
    if (std::fabs(det) > 0.05f) {
        w = std::max(0.0f, (boxW * c - boxH * s) / det);
        h = std::max(0.0f, (boxH * c - boxW * s) / det);
    } else {  // near 45 degrees the box no longer tells: take a square of the same reach
        w = h = std::max(boxW, boxH) / (c + s);
    }
}

// Whether item `k` may be drawn from kept copies (see SdlRenderer::render).
bool settledAt(const DrawList& list, std::size_t k, const std::vector<bool>* settled) {
    return keptOnceSettled(list.items[k]) && (!settled || (k < settled->size() && (*settled)[k]));
}

// The item's own width and height before its turn: as the draw list gives them, else worked out from the box.
void ownSize(const DrawItem& item, float& w, float& h) {
    if (item.extent.x > 0 && item.extent.y > 0) {
        w = item.extent.x, h = item.extent.y;
    } else {
        unturnedSize(item.rect.w, item.rect.h, item.angle, w, h);
    }
}

template <class Map>
void destroyTextures(Map& cache) {
    for (auto& [key, kept] : cache)
        if (kept.texture) SDL_DestroyTexture(kept.texture);
}

// Each pixel's channels times the tint's, as the renderer's blitters modulate (c * m / 255).
void modulate(SDL_Surface* s, SDL_Color tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = (p >> 24) * tint.a / 255, r = ((p >> 16) & 0xFF) * tint.r / 255;
            const std::uint32_t g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(s);
}

// Each pixel's alpha times the share of it inside the ellipse that fits the surface (a pixel-wide smooth edge).
void cutToEllipse(SDL_Surface* s) {
    const float rx = s->w / 2.0f, ry = s->h / 2.0f;
    // Distance outside the ellipse in pixels, roughly: the normalised radius less one, times the smaller radius.
    const float px = std::min(rx, ry);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        const float dy = (y + 0.5f - ry) / ry;
        for (int x = 0; x < s->w; ++x) {
            const float dx = (x + 0.5f - rx) / rx;
            const float inside = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * px + 0.5f, 0.0f, 1.0f);
            if (inside >= 1) continue;
            const auto a = static_cast<std::uint32_t>(static_cast<float>(row[x] >> 24) * inside + 0.5f);
            row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, SpriteStore& sprites)
    : renderer_(renderer), fonts_(fonts), sprites_(sprites), standIns(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    destroyTextures(texts_);
    for (auto* cache : {&standIns_, &stretched_, &bordered_}) destroyTextures(*cache);
    sprites_.releaseTextures();
}

void SdlRenderer::render(const DrawList& list, int pixelWidth, int pixelHeight, const std::vector<SDL_Rect>& areas,
                         const std::vector<bool>* settled) {
    const std::uint64_t began = SDL_GetPerformanceCounter();
    ++frame_;
    scale_ = static_cast<float>(pixelWidth) / (list.screen.x > 0 ? list.screen.x : 1280.0f);
    // More than one pixel per unit: the double-size pictures stay sharp where the single ones would blur.
    sprites_.setPreferDouble(scale_ > 1.0f);
    if (paintGeneration_ != SpritePainters::generation()) {
        // A painter came or went (or stand-ins now show their names): what was painted before may be wrong.
        paintGeneration_ = SpritePainters::generation();
        for (auto* cache : {&standIns_, &bordered_}) {
            destroyTextures(*cache);
            cache->clear();
        }
        turnSources_.clear();
        turnSourceBytes_ = 0;
        heldCores_.clear();
        sharedTurns_.clear();
        composedTurns_.clear();
    }
    sprites_.setNow(frame_);
    frameList_ = &list;
    framePictures_.assign(list.items.size(), nullptr);
    frameFound_.assign(list.items.size(), false);
    // Held no longer than the frame, however it ends: a picture no longer shown may be dropped.
    struct FrameEnd {
        SdlRenderer& renderer;
        ~FrameEnd() {
            renderer.frameList_ = nullptr;
            renderer.framePictures_.clear();
        }
    } frameEnd{*this};
    dropPassingCopies();
    // Before this frame decodes what it shows, not after: a screen's pictures and the last one's are then never
    // all held at once.
    if (areas.empty()) {
        dropUnshownPictures(list);
        dropUnseenCopies();
        // What was queued for the screens before: this one queues its own as it is drawn.
        aheadQueue_.clear();
        aheadQueued_.clear();
        laterCopies_.clear();
        laterQueued_.clear();
    }
    frameTarget_ = softTarget();
    if (frameTarget_) findSharedTurns(list);
    // Under a picture that covers the window opaquely (a table's felt) a clear would only be painted over.
    const bool covered = !list.items.empty() && coversOpaquely(list.items.front(), pixelWidth, pixelHeight);
    if (areas.empty()) {
        // Kept pixels hold only as long as what they were drawn from: a whole frame (a new size, pictures painted
        // anew) starts afresh.
        underlay_.clear();
        heldCores_.clear();
        area_.reset();
        // The whole window as one area, for a skewed picture's core (the roulette's glide to its wheel and back).
        reaches_.clear();
        if (frameTarget_)
            for (const DrawItem& item : list.items) reaches_.push_back(PixelReach::of(item, scale_));
        cutChanges_.assign(list.items.size(), CUT_UNKNOWN);
        area_ = SDL_Rect{0, 0, frameTarget_ ? frameTarget_->w : 0, frameTarget_ ? frameTarget_->h : 0};
        if (!frameTarget_ || !drawAroundCores(list, covered, settled, false)) {
            area_.reset();
            drawAll(list, covered, settled);
        }
        area_.reset();
        wholeFrame_ = frame_;
    }
    if (!areas.empty()) {
        // Each item's reach, once for all the areas (its room kept from frame to frame).
        reaches_.clear();
        for (const DrawItem& item : list.items) reaches_.push_back(PixelReach::of(item, scale_));
        cutChanges_.assign(list.items.size(), CUT_UNKNOWN);
    }
    const bool ambient = frameTarget_ && !areas.empty() &&
                         std::any_of(list.items.begin(), list.items.end(), [](const DrawItem& i) { return i.ambient; });
    for (const SDL_Rect& a : areas) {
        area_ = a;
        if (!ambient) {
            if (!drawAroundCores(list, covered, settled, true)) drawAll(list, covered, settled);
            continue;
        }
        std::erase_if(heldCores_, [&](const HeldCore& held) { return SDL_HasIntersection(&held.box, &a); });
        // Copies queued for earlier areas reach the pixels before these are read or written.
        SDL_RenderFlush(renderer_);
        if (const std::optional<std::size_t> from =
                underlay_.restore(frameTarget_, a, list, settled, reaches_, frame_)) {
            drawAll(list, covered, settled, *from);
            continue;
        }
        std::optional<Beneath> beneath = underlay_.worthKeeping(a, list, settled, reaches_, frame_);
        drawAll(list, covered, settled, 0, beneath ? &*beneath : nullptr);
    }
    area_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    boundTexts(list);
    if (frame_ % 60 == 0) evict();
    paintAhead(began);
    makeLaterCopies(began);
}

std::shared_ptr<SdlPicture> SdlRenderer::pictureOf(const DrawItem& item) {
    if (frameList_) {
        const DrawItem* first = frameList_->items.data();
        const std::less<const DrawItem*> before;
        if (!before(&item, first) && before(&item, first + frameList_->items.size())) {
            const auto k = static_cast<std::size_t>(&item - first);
            if (!frameFound_[k]) framePictures_[k] = sprites_.find(item.sprite), frameFound_[k] = true;
            return framePictures_[k];
        }
    }
    return sprites_.find(item.sprite);
}

void SdlRenderer::dropPassingCopies() {
    std::erase_if(passing_, [this](const CopyKey& key) {
        auto it = stretched_.find(key);
        if (it == stretched_.end()) return true;  // gone already
        Kept& kept = it->second;
        if (!kept.passing) {
            kept.listedPassing = false;
            return true;
        }
        if (kept.lastUsed + 1 >= frame_) return false;
        if (kept.texture) SDL_DestroyTexture(kept.texture);
        stretched_.erase(it);
        return true;
    });
}

void SdlRenderer::dropUnshownPictures(const DrawList& list) {
    shownSprites_.clear();
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Sprite) shownSprites_.insert(item.sprite);
    sprites_.dropUnshown([this](std::string_view name) { return shownSprites_.count(name) > 0; },
                         UNSHOWN_PICTURE_BYTES);
}

bool SdlRenderer::faintEdges(SdlPicture& picture) {
    if (!picture.faintEdges) picture.faintEdges = SpriteStore::faintEdges(picture.surface, picture.rect);
    return *picture.faintEdges;
}

float SdlRenderer::inkReach(const std::string& sprite) {
    auto picture = sprites_.find(sprite);
    if (!picture || !picture->surface) return -1;
    if (!picture->inkReach) picture->inkReach = SpriteStore::inkReach(picture->surface, picture->rect);
    return *picture->inkReach;
}

void SdlRenderer::drawAll(const DrawList& list, bool covered, const std::vector<bool>* settled, std::size_t from,
                          Beneath* keep, std::size_t until) {
    clips_.clear();
    applyClip();
    if (!covered && from == 0) {
        SDL_SetRenderDrawColor(renderer_, BACKDROP.r, BACKDROP.g, BACKDROP.b, BACKDROP.a);
        if (area_) {  // a clear would ignore the clip
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &*area_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(renderer_);
        }
    }
    // Inside an area only the items that reach into it are drawn (reaches_).
    auto outside = [&](std::size_t k) { return area_ && !reaches_[k].into(*area_); };
    // What lies beneath the ambient decorations here, kept for their next showing.
    auto keepBeneath = [&] {
        SDL_RenderFlush(renderer_);
        underlay_.keep(frameTarget_, *area_, std::move(*keep), frame_);
        keep = nullptr;
    };
    // The next stack of turned items this pass meets (the first that ends past `from`: one it starts inside).
    auto stack = frameTarget_ ? std::find_if(turnStacks_.begin(), turnStacks_.end(),
                                             [&](const TurnStack& s) { return s.end > from; })
                              : turnStacks_.end();
    for (std::size_t k = from; k < std::min(until, list.items.size()); ++k) {
        const DrawItem& item = list.items[k];
        if (keep && k == keep->first && area_) keepBeneath();
        if (stack != turnStacks_.end() && k >= stack->start) {
            const TurnStack& s = *stack++;
            int x = 0, y = 0;
            bool any = false;
            for (std::size_t i = k; i < s.end; ++i) any = any || !outside(i);
            if (!any) {
                k = s.end - 1;
                continue;
            }
            // Laid over one another in one copy, blended once. Those of them before the first one an area keeps
            // beneath, or starts from, reach none of its pixels: the copy shows there what the rest of it shows.
            if (const TurnedCopy* copy = composedTurn(list, s, x, y)) {
                if (keep && area_ && keep->first < s.end) keepBeneath();
                SDL_RenderFlush(renderer_);
                drawTurnedCopy(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, *copy,
                               x, y);
                k = s.end - 1;
                continue;
            }
        }
        const bool clip = item.kind == DrawItem::Kind::PushClip || item.kind == DrawItem::Kind::PopClip;
        if (!clip && outside(k)) continue;
        settled_ = settledAt(list, k, settled);
        switch (item.kind) {
            case DrawItem::Kind::Rect:
                drawRect(item);
                break;
            case DrawItem::Kind::Sprite:
                drawSprite(item);
                break;
            case DrawItem::Kind::Text:
                drawText(item);
                break;
            case DrawItem::Kind::PushClip:
                pushClip(item);
                break;
            case DrawItem::Kind::PopClip:
                popClip();
                break;
        }
    }
}

bool SdlRenderer::coversOpaquely(const DrawItem& item, int pixelWidth, int pixelHeight) {
    if (item.kind != DrawItem::Kind::Sprite || item.colour.a < 1 || item.fill < 1 || item.round || item.skewed ||
        item.turned())
        return false;
    auto picture = pictureOf(item);
    if (!picture || !picture->opaque) return false;
    // The copy covers the pixels its rectangle's whole-pixel corners span, as the renderer cuts it.
    const float x0 = item.rect.x * scale_, y0 = item.rect.y * scale_;
    return x0 <= 0 && y0 <= 0 && static_cast<int>(x0 + item.rect.w * scale_) >= pixelWidth &&
           static_cast<int>(y0 + item.rect.h * scale_) >= pixelHeight;
}

SdlRenderer::Quad SdlRenderer::quadOf(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item,
                                      bool opaque, const std::shared_ptr<SdlPicture>& picture) const {
    Quad q{item, texture, src, texW, texH, opaque, picture};
    q.fill = std::clamp(item.fill, 0.0f, 1.0f);
    const Rect& r = item.rect;
    q.cx = (r.x + r.w / 2) * scale_, q.cy = (r.y + r.h / 2) * scale_;
    q.w = r.w * scale_, q.h = r.h * scale_;
    q.turned = item.turned();
    if (q.turned) {
        ownSize(item, q.w, q.h);
        q.w *= scale_, q.h *= scale_;
    }
    q.col = sdlColour(item.colour);
    q.textured = texture || picture;
    if (q.textured && texW > 0 && texH > 0) {
        q.u0 = static_cast<float>(src.x) / texW, q.v0 = static_cast<float>(src.y) / texH;
        q.u1 = static_cast<float>(src.x + src.w) / texW, q.v1 = static_cast<float>(src.y + src.h) / texH;
    }
    // Corners relative to the centre before the turn; a horizontal fill keeps the left part, a vertical one
    // the bottom part.
    q.x0 = -q.w / 2, q.y0 = -q.h / 2, q.x1 = q.w / 2, q.y1 = q.h / 2;
    if (item.fillMethod == FillMethod::Horizontal && q.fill < 1) {
        q.x1 = q.x0 + q.w * q.fill;
        q.u1 = q.u0 + (q.u1 - q.u0) * q.fill;
    } else if (item.fillMethod == FillMethod::Vertical && q.fill < 1) {
        q.y0 = q.y1 - q.h * q.fill;
        q.v0 = q.v1 - (q.v1 - q.v0) * q.fill;
    }
    q.radial = item.fillMethod == FillMethod::Radial && q.fill < 1;
    // A radial fill and a round picture are both fans from the centre: to the rectangle's edge, or to the ellipse.
    q.fan = q.radial || item.round;
    return q;
}

SdlRenderer::QuadPath SdlRenderer::pathOf(const Quad& q) const {
    const DrawItem& item = q.item;
    if (q.fill <= 0 || item.colour.a <= 0) return QuadPath::Unseen;
    if (item.skewed) return QuadPath::Skewed;
    if (!q.turned && !q.fan) return q.textured ? QuadPath::Upright : QuadPath::Plain;
    const bool sized = q.w >= 1 && q.h >= 1;
    if (item.round && !q.turned && !q.radial && q.picture && sized) {
        if (!settled_ && frameTarget_) return QuadPath::MovingRound;
        if (settled_ || frameTarget_) return QuadPath::Round;
    }
    if (q.radial && !q.turned && !item.round && frameTarget_ && q.picture && sized) return QuadPath::Sector;
    return QuadPath::Triangles;
}

void SdlRenderer::drawQuad(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, bool opaque,
                           const std::shared_ptr<SdlPicture>& picture) {
    Quad q = quadOf(texture, src, texW, texH, item, opaque, picture);
    switch (pathOf(q)) {
        case QuadPath::Unseen:
            return;
        case QuadPath::Skewed:
            if (!drawSkewedSoft(q)) drawSkewed(pictureTexture(q), src, texW, texH, item, q.col);
            return;
        case QuadPath::Plain:
            drawPlain(q);
            return;
        case QuadPath::Upright:
            drawUpright(q);
            return;
        case QuadPath::MovingRound:
            if (drawMovingRound(q) || drawRound(q)) return;
            break;
        case QuadPath::Round:
            if (drawRound(q)) return;
            break;
        case QuadPath::Sector:
            if (drawSector(q)) return;
            break;
        case QuadPath::Triangles:
            break;
    }
    drawTriangles(q);
}

SDL_Texture* SdlRenderer::pictureTexture(Quad& q) {
    // A picture's own texture is made only where SDL draws from it: a settled copy comes from a kept copy.
    if (!q.texture && q.picture) q.texture = textureOfPicture(*q.picture);
    return q.texture;
}

std::optional<SDL_Rect> SdlRenderer::softFillOf(const Quad& q) const {
    const SDL_FRect dst{q.cx + q.x0, q.cy + q.y0, q.x1 - q.x0, q.y1 - q.y0};
    constexpr float FAR = 1 << 20;
    if (!frameTarget_ || !fillsOnto(frameTarget_) ||
        !(std::fabs(dst.x) < FAR && std::fabs(dst.y) < FAR && dst.w < FAR && dst.h < FAR))
        return std::nullopt;
    // At the whole pixels SDL's renderer truncates a fill's rectangle to, at least one each way.
    return SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                    std::max(static_cast<int>(dst.h), 1)};
}

void SdlRenderer::drawPlain(const Quad& q) {
    if (const std::optional<SDL_Rect> to = softFillOf(q)) {
        // What was drawn before lies underneath: the renderer's queued copies go to the pixels first.
        SDL_RenderFlush(renderer_);
        fillBlended(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, *to, q.col);
        return;
    }
    const SDL_FRect dst{q.cx + q.x0, q.cy + q.y0, q.x1 - q.x0, q.y1 - q.y0};
    SDL_SetRenderDrawColor(renderer_, q.col.r, q.col.g, q.col.b, q.col.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

SdlRenderer::UprightCopy SdlRenderer::uprightOf(const Quad& q) {
    UprightCopy c;
    c.dst = {q.cx + q.x0, q.cy + q.y0, q.x1 - q.x0, q.y1 - q.y0};
    c.part = {static_cast<int>(std::lround(q.u0 * q.texW)), static_cast<int>(std::lround(q.v0 * q.texH)),
              static_cast<int>(std::lround((q.u1 - q.u0) * q.texW)),
              static_cast<int>(std::lround((q.v1 - q.v0) * q.texH))};
    // The software renderer places a copy at the whole pixels it truncates its rectangle to.
    c.dw = static_cast<int>(c.dst.w), c.dh = static_cast<int>(c.dst.h);
    c.resized = c.dw != c.part.w || c.dh != c.part.h;
    c.tinted = q.col.r != 255 || q.col.g != 255 || q.col.b != 255 || q.col.a != 255;
    return c;
}

void SdlRenderer::drawUpright(Quad& q) {
    const DrawItem& item = q.item;
    const UprightCopy placed = uprightOf(q);
    SDL_FRect dst = placed.dst;
    SDL_Color col = q.col;
    const SDL_Rect part = placed.part;
    const int dw = placed.dw, dh = placed.dh;
    const SDL_Rect* from = &part;
    const bool resized = placed.resized, tinted = placed.tinted;
    // On a software target a see-through picture at its own size is kept too, so that we blend it ourselves
    // (an opaque one stays a copy of rows).
    const bool ours = frameTarget_ && !q.opaque;
    const std::shared_ptr<SdlPicture>& picture = q.picture;
    if (picture && (resized || tinted || ours) && dw > 0 && dh > 0) {
        // A settled copy is drawn from a kept copy of its size and tint (one still tweening is not kept): a
        // tinted copy would take the renderer's generic blender, several times slower, and a scaled copy
        // that an area cuts would be sampled afresh from the cut part of the picture. An unsettled item lies
        // wholly inside the areas, as it is marked changed.
        // A large untinted one whose copy is not made yet is stretched by us as the whole copy is, cut to where
        // it is drawn: the very pixels its copy gives. The copy is made after the frame, in the time it leaves
        // over (makeLaterCopies), not in the frame that shows a new panel settling.
        const bool later = settled_ && !tinted && frameTarget_ && static_cast<long>(dw) * dh >= LATER_COPY_PIXELS;
        if (later && !findStretched(item.sprite, picture, part, dw, dh, col)) {
            copyLater(item.sprite, picture, part, dw, dh);
            if (stretchSoft(StretchTexels::of(picture->surface), part, dst, col, q.opaque, true)) return;
        }
        if (settled_) {
            if (Kept* kept = stretched(item.sprite, picture, part, dw, dh, col)) {
                // Placed where the renderer places a copy: at the whole pixels it truncates its rectangle to.
                if (blendKept(*kept, static_cast<int>(dst.x), static_cast<int>(dst.y), {255, 255, 255, 255})) return;
                if (SDL_Texture* copy = textureFor(*kept, true)) {
                    q.texture = copy, from = nullptr;
                    dst.w = static_cast<float>(dw), dst.h = static_cast<float>(dh);
                    col = {255, 255, 255, 255};
                }
            }
        }
    }
    // One moving (resized, tinted or see-through) is stretched and blended by us, from the picture's own pixels,
    // as SDL would draw it.
    if (from && picture && (resized || tinted || ours) &&
        stretchSoft(StretchTexels::of(picture->surface), part, dst, col, q.opaque))
        return;
    // One opaque at its own size, untinted (the felt), is copied by us: the same bytes, its rows asked for ahead.
    if (from && picture && q.opaque && !resized && !tinted && copySoft(item.sprite, picture, part, dst)) return;
    SDL_Texture* texture = pictureTexture(q);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // An opaque picture shown opaque is copied, which is several times faster than blending it.
    SDL_SetTextureBlendMode(texture, q.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, texture, from, &dst);
}

void SdlRenderer::keepWhileMoving(const Quad& q, Kept* kept, int dw, int dh, SDL_Color tint) {
    // A round copy that serves only while its picture moves goes once a frame has not drawn it (dropPassingCopies).
    if (!kept) return;
    kept->passing = !settled_;
    if (kept->passing && !std::exchange(kept->listedPassing, true))
        passing_.push_back(
            owned(CopyKeyView{q.item.sprite, q.src.x, q.src.y, q.src.w, q.src.h, dw, dh, copyTint(tint), COPY_ROUND}));
}

bool SdlRenderer::drawMovingRound(const Quad& q) {
    // On a software target a moving round picture (an avatar that pops up when its turn comes) is stretched by us,
    // tinted, from one copy cut to its ellipse at the picture's own size: a copy made for each size it passed cost
    // a stretch, a cut and a fresh block of memory every frame of the pop.
    constexpr SDL_Color WHITE{255, 255, 255, 255};
    Kept* own = stretched(q.item.sprite, q.picture, q.src, q.src.w, q.src.h, WHITE, true);
    keepWhileMoving(q, own, q.src.w, q.src.h, WHITE);
    return own && stretchSoft(StretchTexels::of(own->blend), {0, 0, own->w, own->h},
                              {q.cx - q.w / 2, q.cy - q.h / 2, q.w, q.h}, q.col, false);
}

bool SdlRenderer::drawRound(const Quad& q) {
    // A settled round picture, upright and whole, comes from a kept copy of its size and tint cut to its ellipse,
    // with smooth edges: its fan of triangles costs several times as much each time its place is drawn again.
    const int dw = static_cast<int>(q.w), dh = static_cast<int>(q.h);
    Kept* kept = stretched(q.item.sprite, q.picture, q.src, dw, dh, q.col, true);
    keepWhileMoving(q, kept, dw, dh, q.col);
    const SDL_FRect dst{q.cx - q.w / 2, q.cy - q.h / 2, static_cast<float>(dw), static_cast<float>(dh)};
    if (kept && blendKept(*kept, static_cast<int>(dst.x), static_cast<int>(dst.y), {255, 255, 255, 255})) return true;
    SDL_Texture* copy = kept ? textureFor(*kept, true) : nullptr;
    if (!copy) return false;
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, copy, nullptr, &dst);
    return true;
}

bool SdlRenderer::drawSector(const Quad& q) {
    // A turn ring, upright and part filled, on a software target: its kept copy of its size and tint, blended where
    // a pixel's middle lies inside the filled sector. SDL's fan of some sixty textured triangles cost about a
    // millisecond each time a ring was shown. Drawn so whether settled or not, so its pixels never depend on it.
    const int dw = static_cast<int>(q.w), dh = static_cast<int>(q.h);
    Kept* kept = stretched(q.item.sprite, q.picture, q.src, dw, dh, q.col);
    if (!kept || kept->blend.empty()) return false;
    SDL_RenderFlush(renderer_);
    const SDL_Rect all{0, 0, frameTarget_->w, frameTarget_->h};
    drawBlendedSector(frameTarget_, clip_ ? *clip_ : all, kept->blend, static_cast<int>(q.cx - q.w / 2),
                      static_cast<int>(q.cy - q.h / 2), {q.cx, q.cy, q.fill});
    return true;
}

void SdlRenderer::drawTriangles(Quad& q) {
    // Turned, radially filled or round: triangles. Screen y grows downwards, so a counter-clockwise turn is a
    // negative angle in screen space.
    const DrawItem& item = q.item;
    const float w = q.w, h = q.h, u0 = q.u0, v0 = q.v0, u1 = q.u1, v1 = q.v1;
    float a = -item.angle * PI / 180, ca = std::cos(a), sa = std::sin(a);
    auto vertex = [&](float lx, float ly) {
        SDL_Vertex v;
        v.position = {q.cx + lx * ca - ly * sa, q.cy + lx * sa + ly * ca};
        v.color = q.col;
        // Kept inside the picture: the software renderer drops a triangle whose texture coordinates stray past
        // its edge, which a fan's corner points do by a rounding error at some sizes.
        float tu = w > 0 ? std::clamp((lx + w / 2) / w, 0.0f, 1.0f) : 0;
        float tv = h > 0 ? std::clamp((ly + h / 2) / h, 0.0f, 1.0f) : 0;
        v.tex_coord = {u0 + (u1 - u0) * tu, v0 + (v1 - v0) * tv};
        if (!q.fan) v.tex_coord = {lx <= q.x0 ? u0 : u1, ly <= q.y0 ? v0 : v1};
        return v;
    };
    std::vector<SDL_Vertex> verts;
    if (!q.fan) {
        SDL_Vertex c[4] = {vertex(q.x0, q.y0), vertex(q.x1, q.y0), vertex(q.x1, q.y1), vertex(q.x0, q.y1)};
        verts = {c[0], c[1], c[2], c[0], c[2], c[3]};
    } else {
        // A fan from the centre, clockwise from the top, reaching the edge of the rectangle or of the ellipse.
        auto edge = [&](float phi) {
            float dx = std::sin(phi), dy = -std::cos(phi);
            if (item.round) return vertex(dx * w / 2, dy * h / 2);
            float t = std::min(std::fabs(dx) > 1e-6f ? (w / 2) / std::fabs(dx) : 1e30f,
                               std::fabs(dy) > 1e-6f ? (h / 2) / std::fabs(dy) : 1e30f);
            return vertex(dx * t, dy * t);
        };
        float end = (q.radial ? q.fill : 1) * 2 * PI;
        int steps = std::max(1, static_cast<int>(std::ceil(end / (PI / 36))));
        SDL_Vertex centre = vertex(0, 0);
        for (int i = 0; i < steps; ++i) {
            verts.push_back(centre);
            verts.push_back(edge(end * i / steps));
            verts.push_back(edge(end * (i + 1) / steps));
        }
    }
    if (q.textured && !pictureTexture(q)) return;
    if (q.texture) {
        SDL_SetTextureColorMod(q.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.texture, 255);
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, q.texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void SdlRenderer::drawRect(const DrawItem& item) {
    drawQuad(nullptr, {}, 0, 0, item);
}

SDL_Texture* SdlRenderer::textureOf(SDL_Surface* s, bool opaque) {
    // An opaque picture drawn unblended onto software pixels of another format is converted pixel by pixel on
    // every copy, several times the cost of the plain copy of rows it is when the two formats are the same.
    if (!opaque || !frameTarget_ || frameTarget_->format->format == s->format->format)
        return SDL_CreateTextureFromSurface(renderer_, s);
    SDL_Surface* same = SDL_ConvertSurfaceFormat(s, frameTarget_->format->format, 0);
    if (!same) return SDL_CreateTextureFromSurface(renderer_, s);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, same);
    SDL_FreeSurface(same);
    return texture;
}

SDL_Texture* SdlRenderer::textureOfPicture(SdlPicture& picture) {
    if (!picture.texture && picture.surface) {
        picture.texture = textureOf(picture.surface, picture.opaque);
        if (picture.texture) {
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
        }
    }
    picture.textureUsed = frame_;
    return picture.texture;
}

SdlRenderer::Kept SdlRenderer::keep(SDL_Surface* s, bool upright) {
    Kept kept;
    if (!s) return kept;
    kept.opaque = SpriteStore::fullyOpaque(s, {0, 0, s->w, s->h});
    if (upright && frameTarget_) kept.blend = BlendSource::of(s, {0, 0, s->w, s->h});
    if (kept.blend.empty()) {
        kept.texture = textureOf(s, kept.opaque);
        if (kept.texture) {
            SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeLinear);
        }
    }
    kept.w = s->w, kept.h = s->h;
    SDL_FreeSurface(s);
    return kept;
}

SDL_Texture* SdlRenderer::textureFor(Kept& kept, bool smooth) {
    if (kept.texture || kept.blend.empty()) return kept.texture;
    BlendSource& b = kept.blend;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(b.pixels.data(), b.w, b.h, 32, b.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        kept.texture = textureOf(s, kept.opaque);
        SDL_FreeSurface(s);
    }
    if (kept.texture) {
        SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
        if (smooth) SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeLinear);
    }
    return kept.texture;
}

SdlRenderer::Kept* SdlRenderer::standIn(const DrawItem& item, int w, int h, bool upright) {
    bool tinted = !isWhite(item.colour);
    const CopyKeyView key = standInKey(item.sprite, w, h, tinted);
    auto it = standIns_.find(key);
    if (it == standIns_.end()) {
        it = standIns_.emplace(owned(key), keep(standIns.draw(item.sprite, w, h, tinted), upright)).first;
        ++paintedWhileDrawing_;
    }
    it->second.lastUsed = frame_;
    return it->second.drawable() ? &it->second : nullptr;
}

SdlRenderer::KeptCopies::iterator SdlRenderer::keptStretched(const CopyKeyView& key,
                                                             const std::shared_ptr<SdlPicture>& picture) {
    auto it = stretched_.find(key);
    if (it != stretched_.end() && it->second.from.lock() != picture) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        stretched_.erase(it);
        it = stretched_.end();
    }
    return it;
}

SdlRenderer::Kept* SdlRenderer::findStretched(std::string_view sprite, const std::shared_ptr<SdlPicture>& picture,
                                              SDL_Rect part, int w, int h, SDL_Color tint) {
    const auto it = keptStretched({sprite, part.x, part.y, part.w, part.h, w, h, copyTint(tint), 0}, picture);
    return it != stretched_.end() ? &it->second : nullptr;
}

SdlRenderer::Kept* SdlRenderer::stretched(std::string_view sprite, const std::shared_ptr<SdlPicture>& picture,
                                          SDL_Rect part, int w, int h, SDL_Color tint, bool round) {
    const CopyKeyView key{sprite, part.x, part.y, part.w, part.h, w, h, copyTint(tint), round ? COPY_ROUND : 0};
    auto it = keptStretched(key, picture);
    if (it == stretched_.end()) {
        if (w > 4096 || h > 4096 || !picture->surface) return nullptr;
        // Modulated in ARGB8888 order; the picture's own surfaces are ARGB8888 already. Stretched straight into
        // the pixels the copy keeps: a fresh block of a panel's size costs a millisecond in page faults alone.
        std::vector<std::uint32_t> pixels;
        SDL_Surface* s = nullptr;
        if (picture->surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
            pixels.resize(static_cast<std::size_t>(w) * h);
            s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        }
        bool made = false;
        if (s && (w != part.w || h != part.h)) {
            made = SDL_SoftStretchLinear(picture->surface, &part, s, nullptr) == 0;
        } else if (s) {
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetSurfaceBlendMode(picture->surface, &mode);
            SDL_SetSurfaceBlendMode(picture->surface, SDL_BLENDMODE_NONE);  // the pixels as they are
            made = SDL_BlitSurface(picture->surface, &part, s, nullptr) == 0;
            SDL_SetSurfaceBlendMode(picture->surface, mode);
        }
        if (s && !made) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
        if (s) modulate(s, tint);
        if (s && round) cutToEllipse(s);
        Kept kept;
        kept.opaque = picture->opaque && tint.a == 255 && !round;
        if (s) {
            // On a software target the copy is blended by blendKept: a texture of it is made only if one of SDL's
            // paths needs it (textureFor).
            if (!frameTarget_) kept.texture = textureOf(s, kept.opaque);
            SDL_FreeSurface(s);
            if (frameTarget_) kept.blend = BlendSource::taking(std::move(pixels), w, h);
            kept.w = w, kept.h = h;
        }
        kept.from = picture;
        it = stretched_.emplace(owned(key), std::move(kept)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.drawable() ? &it->second : nullptr;
}

void SdlRenderer::drawKept(Kept& kept, const DrawItem& item) {
    SDL_Color col = sdlColour(item.colour);
    float cx = (item.rect.x + item.rect.w / 2) * scale_, cy = (item.rect.y + item.rect.h / 2) * scale_;
    SDL_FRect dst{std::round(cx - kept.w / 2.0f), std::round(cy - kept.h / 2.0f), static_cast<float>(kept.w),
                  static_cast<float>(kept.h)};
    if (blendKept(kept, static_cast<int>(dst.x), static_cast<int>(dst.y), col)) return;
    SDL_Texture* texture = textureFor(kept, true);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    SDL_SetTextureBlendMode(texture, kept.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

SdlRenderer::Kept* SdlRenderer::bordered(const CopyKeyView& key, SDL_Surface* surface, SDL_Rect part,
                                         const std::shared_ptr<SdlPicture>& from) {
    auto it = bordered_.find(key);
    if (it != bordered_.end() && from && it->second.from.lock() != from) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bordered_.erase(it);
        it = bordered_.end();
    }
    if (it == bordered_.end()) {
        if (!surface || part.w <= 0 || part.h <= 0 || part.w > 4096 || part.h > 4096) return nullptr;
        SDL_Surface* in = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        const int w = part.w + 2 * BORDER, h = part.h + 2 * BORDER;
        SDL_Surface* out = in ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        if (out) {
            SDL_LockSurface(in);
            const auto* src = static_cast<const std::uint32_t*>(in->pixels);
            auto* dst = static_cast<std::uint32_t*>(out->pixels);
            const int inStride = in->pitch / 4, outStride = out->pitch / 4;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int sx = std::clamp(x - BORDER, 0, part.w - 1), sy = std::clamp(y - BORDER, 0, part.h - 1);
                    std::uint32_t p = src[(part.y + sy) * inStride + part.x + sx];
                    const bool border = x < BORDER || y < BORDER || x >= w - BORDER || y >= h - BORDER;
                    dst[y * outStride + x] = border ? (p & 0x00FFFFFFu) : p;
                }
            SDL_UnlockSurface(in);
        }
        if (in && in != surface) SDL_FreeSurface(in);
        Kept kept = keep(out);
        kept.from = from;
        it = bordered_.emplace(owned(key), std::move(kept)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::drawTurned(const Kept& kept, const DrawItem& item) {
    float w = 0, h = 0;
    ownSize(item, w, h);
    // The border is drawn at the picture's scale, so the picture itself keeps its size.
    const float kx = w * scale_ / static_cast<float>(kept.w - 2 * BORDER);
    const float ky = h * scale_ / static_cast<float>(kept.h - 2 * BORDER);
    w = kept.w * kx, h = kept.h * ky;
    const float cx = (item.rect.x + item.rect.w / 2) * scale_, cy = (item.rect.y + item.rect.h / 2) * scale_;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_Color col = sdlColour(item.colour);
    SDL_SetTextureColorMod(kept.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(kept.texture, col.a);
    SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
    // The renderer turns clockwise on screen; the item's angle is counter-clockwise.
    SDL_RenderCopyExF(renderer_, kept.texture, nullptr, &dst, -item.angle, nullptr, SDL_FLIP_NONE);
}

bool SdlRenderer::stretchSoft(StretchTexels texels, SDL_Rect part, const SDL_FRect& dst, SDL_Color tint, bool opaque,
                              bool whole) {
    // Beyond these the fixed-point steps of the stretch would overflow: SDL's own path draws such a copy.
    constexpr float FAR = 1 << 20, LARGE = 1 << 14;
    if (!frameTarget_ || texels.empty() || part.w > LARGE || part.h > LARGE || !(dst.w <= LARGE && dst.h <= LARGE) ||
        !(std::fabs(dst.x) < FAR && std::fabs(dst.y) < FAR))
        return false;
    // An opaque picture's texture is in the target's format, which may have no alpha: SDL blends such a copy faded
    // by its alpha mod alone with a rounding of its own, so that one stays SDL's.
    if (opaque && tint.a < 255 && tint.r == 255 && tint.g == 255 && tint.b == 255) return false;
    SDL_RenderFlush(renderer_);
    // At the whole pixels SDL's renderer truncates a copy's rectangle to.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    // Drawn around a skewed picture's core, a part of an area at a time: cut as the whole area cuts it.
    std::optional<SDL_Rect> cutFor = aroundCore_;
    if (cutFor && !clips_.empty() && !SDL_IntersectRect(&clips_.back(), &*cutFor, &*cutFor)) cutFor = SDL_Rect{};
    // As a kept copy of it shows: stretched whole, only cut where it is drawn.
    if (whole) cutFor = SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h};
    drawStretched(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, texels, part, to,
                  tint, cutFor ? &*cutFor : nullptr);
    return true;
}

bool SdlRenderer::copySoft(const std::string& sprite, const std::shared_ptr<SdlPicture>& picture, SDL_Rect part,
                           const SDL_FRect& dst) {
    constexpr float FAR = 1 << 20;
    if (!frameTarget_ || !picture->surface || !(std::fabs(dst.x) < FAR && std::fabs(dst.y) < FAR)) return false;
    const CopyKeyView key{sprite, part.x, part.y, part.w, part.h, 0, 0, 0, COPY_ROWS};
    const Uint32 format = frameTarget_->format->format;
    auto it = stretched_.find(key);
    if (it != stretched_.end() && (it->second.from.lock() != picture || it->second.copy.format != format)) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        stretched_.erase(it);
        it = stretched_.end();
    }
    if (it == stretched_.end()) {
        Kept kept;
        kept.copy = CopySource::of(picture->surface, part, format);
        kept.w = kept.copy.w, kept.h = kept.copy.h, kept.opaque = true;
        kept.from = picture;
        it = stretched_.emplace(owned(key), std::move(kept)).first;
    }
    it->second.lastUsed = frame_;
    if (it->second.copy.empty()) return false;
    SDL_RenderFlush(renderer_);
    drawCopied(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, it->second.copy,
               static_cast<int>(dst.x), static_cast<int>(dst.y));
    return true;
}

bool SdlRenderer::blendKept(const Kept& kept, int x, int y, SDL_Color tint) {
    if (!frameTarget_ || kept.blend.empty()) return false;
    SDL_RenderFlush(renderer_);
    drawBlended(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, kept.blend, x, y,
                tint);
    return true;
}

void SdlRenderer::setSoftwareTarget(SDL_Surface* surface, SDL_Window* window) {
    softSurface_ = surface, softWindow_ = window;
}

SDL_Surface* SdlRenderer::softTarget() {
    SDL_Surface* s = softSurface_ ? softSurface_ : softWindow_ ? SDL_GetWindowSurface(softWindow_) : nullptr;
    return turnsOnto(s) ? s : nullptr;
}

const SdlRenderer::KeptTurn* SdlRenderer::turnSource(const CopyKeyView& key, SDL_Surface* surface, SDL_Rect part,
                                                     const std::shared_ptr<SdlPicture>& from) {
    auto it = turnSources_.find(key);
    if (it != turnSources_.end() && from && it->second.from.lock() != from) {
        dropTurnSource(it);
        it = turnSources_.end();
    }
    if (it == turnSources_.end()) {
        TurnSource made = TurnSource::of(surface, part);
        if (made.empty() || made.bytes() > TURN_SOURCE_BYTES) return nullptr;
        // Within the cap: the longest unused go first.
        while (turnSourceBytes_ + made.bytes() > TURN_SOURCE_BYTES && !turnSources_.empty())
            dropTurnSource(std::min_element(turnSources_.begin(), turnSources_.end(),
                                            [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; }));
        turnSourceBytes_ += made.bytes();
        it = turnSources_.emplace(owned(key), KeptTurn{std::move(made), frame_, from, ++turnSerial_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::dropTurnSource(KeptTurns::iterator it) {
    ++turnSourceDrops_;
    turnSourceBytes_ -= it->second.source.bytes();
    turnSources_.erase(it);
}

TurnPlacement SdlRenderer::placementOf(const DrawItem& item) const {
    float w = 0, h = 0;
    ownSize(item, w, h);
    TurnPlacement at;
    at.cx = (item.rect.x + item.rect.w / 2) * scale_, at.cy = (item.rect.y + item.rect.h / 2) * scale_;
    at.w = w * scale_, at.h = h * scale_;
    at.degrees = item.angle;
    at.tint = sdlColour(item.colour);
    return at;
}

void SdlRenderer::findSharedTurns(const DrawList& list) {
    // Roughly the items drawSprite turns in software: one counted here that is drawn otherwise costs a copy
    // that is not used, never a different pixel (a copy shows exactly what drawing straight shows).
    alikeTurns_.clear();
    turnStacks_.clear();
    struct Counted {
        std::size_t item, alike;
        int x, y;
    };
    std::vector<Counted> counted;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const DrawItem& item = list.items[k];
        if (item.kind != DrawItem::Kind::Sprite || item.colour.a <= 0 || item.fill < 1 || item.skewed || item.round ||
            !(item.turned() || item.ambient))
            continue;
        const TurnAnchor anchor = TurnAnchor::of(placementOf(item));
        auto same = std::find_if(alikeTurns_.begin(), alikeTurns_.end(), [&](const AlikeTurn& a) {
            return sameTurn(a.local, anchor.local) && *a.sprite == item.sprite;
        });
        if (same != alikeTurns_.end()) {
            ++same->count;
        } else {
            same = alikeTurns_.insert(alikeTurns_.end(), {&item.sprite, anchor.local, 1});
        }
        counted.push_back({k, static_cast<std::size_t>(same - alikeTurns_.begin()), anchor.x, anchor.y});
    }
    // Stacks: items next to each other in the list about the same whole pixel, all ambient decorations or none (what
    // an area keeps beneath its first ambient item is never laid over with what lies above it).
    std::vector<std::size_t> firsts;  // each stack's first in `counted`
    for (std::size_t i = 0; i < counted.size();) {
        std::size_t j = i + 1;
        const auto joins = [&](const Counted& c) {
            const Counted& last = counted[j - 1];
            return c.item == last.item + 1 && c.x == last.x && c.y == last.y &&
                   list.items[c.item].ambient == list.items[last.item].ambient;
        };
        while (j < counted.size() && j - i < TurnedCopy::MAX_LAYERS && joins(counted[j])) ++j;
        if (j - i > 1) {
            turnStacks_.push_back({counted[i].item, counted[j - 1].item + 1, false});
            firsts.push_back(i);
        }
        i = j;
    }
    // Composed where a stack is shown alike elsewhere, the first COMPOSED_TURNS such (by the list alone, so that
    // each changed area chooses as a whole frame does); each of a size the shared copies keep.
    const auto alike = [&](std::size_t a, std::size_t b) {
        const TurnStack &p = turnStacks_[a], &q = turnStacks_[b];
        if (p.end - p.start != q.end - q.start) return false;
        for (std::size_t i = 0; i < p.end - p.start; ++i)
            if (counted[firsts[a] + i].alike != counted[firsts[b] + i].alike) return false;
        return true;
    };
    std::size_t kinds = 0;
    for (std::size_t s = 0; s < turnStacks_.size(); ++s) {
        TurnStack& stack = turnStacks_[s];
        double side = 0;
        for (std::size_t i = 0; i < stack.end - stack.start; ++i) {
            const TurnPlacement& local = alikeTurns_[counted[firsts[s] + i].alike].local;
            side = std::max(side, static_cast<double>(local.w) + local.h + 6);
        }
        if (side * side > static_cast<double>(SHARED_TURN_PIXELS)) continue;
        std::size_t before = 0;
        while (before < s && !(turnStacks_[before].composed && alike(before, s))) ++before;
        if (before < s) {
            stack.composed = true;
            continue;
        }
        if (kinds == COMPOSED_TURNS) continue;
        for (std::size_t other = s + 1; other < turnStacks_.size() && !stack.composed; ++other)
            stack.composed = alike(s, other);
        kinds += stack.composed;
    }
}

const TurnedCopy* SdlRenderer::composedTurn(const DrawList& list, const TurnStack& stack, int& x, int& y) {
    if (!stack.composed) return nullptr;
    const std::size_t n = stack.end - stack.start;
    TurnLayer layers[TurnedCopy::MAX_LAYERS];
    std::uint64_t sources[TurnedCopy::MAX_LAYERS];
    const std::uint64_t drops = turnSourceDrops_;
    // Each taken as moving. Drawn alone, a pulsing glow that holds still between two showings comes from its kept
    // stretch, and its settling marks only its own place again: were the stack drawn one by one then, the pixels
    // around that place would keep the copy's rounding while a whole frame drew them anew. Laid over the others as
    // its sample in every frame, it shows the same pixels however the frame is cut.
    settled_ = false;
    for (std::size_t i = 0; i < n; ++i) {
        const DrawItem& item = list.items[stack.start + i];
        const KeptTurn* kept = softTurnOf(item, pictureOf(item));
        if (!kept) return nullptr;
        const TurnAnchor anchor = TurnAnchor::of(placementOf(item));
        if (i == 0) x = anchor.x, y = anchor.y;
        if (anchor.x != x || anchor.y != y) return nullptr;
        layers[i] = {&kept->source, anchor.local};
        sources[i] = kept->serial;
    }
    // A picture dropped to make room for the next one's: they are drawn one by one.
    if (turnSourceDrops_ != drops) return nullptr;
    const auto same = [&](const ComposedTurn& c) {
        if (c.layers != n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (c.sources[i] != sources[i] || !sameTurn(c.locals[i], layers[i].local)) return false;
        return true;
    };
    ComposedTurn* slot = nullptr;
    if (auto it = std::find_if(composedTurns_.begin(), composedTurns_.end(), same); it != composedTurns_.end()) {
        it->lastUsed = frame_;
        return &it->copy;
    }
    // The room of one this frame does not draw is taken (an earlier turn, which no later frame shows again); more
    // are kept only for as many as a frame shows.
    auto oldest =
        std::min_element(composedTurns_.begin(), composedTurns_.end(),
                         [](const ComposedTurn& a, const ComposedTurn& b) { return a.lastUsed < b.lastUsed; });
    if (oldest != composedTurns_.end() && oldest->lastUsed != frame_) {
        slot = &*oldest;
    } else if (composedTurns_.size() < COMPOSED_TURNS) {
        slot = &composedTurns_.emplace_back();
    } else {
        return nullptr;
    }
    slot->layers = n, slot->lastUsed = frame_;
    for (std::size_t i = 0; i < n; ++i) slot->sources[i] = sources[i], slot->locals[i] = layers[i].local;
    if (n < 2) {
        slot->copy.make(layers, n);
        return &slot->copy;
    }
    // Over the first layer as kept by any copy, else as made now and kept with this one.
    const auto beneathOf = [&](const ComposedTurn& c) {
        return !c.beneath.empty() && c.beneathSource == sources[0] && sameTurn(c.beneathLocal, layers[0].local);
    };
    const auto kept = std::find_if(composedTurns_.begin(), composedTurns_.end(), beneathOf);
    const TurnedCopy* beneath = kept != composedTurns_.end() ? &kept->beneath : nullptr;
    if (!beneath) {
        slot->beneath.make(layers, 1);
        slot->beneathSource = sources[0], slot->beneathLocal = layers[0].local;
        beneath = &slot->beneath;
    }
    slot->copy.make(*beneath, layers + 1, n - 1);
    return &slot->copy;
}

const TurnedCopy* SdlRenderer::sharedTurn(const KeptTurn& kept, const std::string& sprite, const TurnPlacement& local) {
    for (SharedTurn& shared : sharedTurns_)
        if (shared.source == kept.serial && sameTurn(shared.copy.local, local)) {
            shared.lastUsed = frame_;
            return &shared.copy;
        }
    const bool alike = std::any_of(alikeTurns_.begin(), alikeTurns_.end(), [&](const AlikeTurn& a) {
        return a.count > 1 && sameTurn(a.local, local) && *a.sprite == sprite;
    });
    // The turned box is at most (w + h) wide and high, and a pixel more each side.
    const double side = static_cast<double>(local.w) + local.h + 4;
    if (!alike || side * side > static_cast<double>(SHARED_TURN_PIXELS)) return nullptr;
    SharedTurn* slot = nullptr;
    if (sharedTurns_.size() < SHARED_TURNS) {
        slot = &sharedTurns_.emplace_back();
    } else {
        // The longest unused goes (one whose turn the frame no longer shows), never one this frame draws.
        slot = &*std::min_element(sharedTurns_.begin(), sharedTurns_.end(),
                                  [](const SharedTurn& a, const SharedTurn& b) { return a.lastUsed < b.lastUsed; });
        if (slot->lastUsed == frame_) return nullptr;
    }
    slot->source = kept.serial, slot->lastUsed = frame_;
    slot->copy.make(kept.source, local);
    return &slot->copy;
}

std::size_t SdlRenderer::sharedTurnBytes() const {
    std::size_t bytes = 0;
    for (const SharedTurn& shared : sharedTurns_) bytes += shared.copy.bytes();
    for (const ComposedTurn& composed : composedTurns_) bytes += composed.copy.bytes() + composed.beneath.bytes();
    return bytes;
}

void SdlRenderer::drawTurnedSoft(SDL_Surface* target, const KeptTurn& kept, const DrawItem& item) {
    const TurnPlacement at = placementOf(item);
    // What was drawn before lies underneath: the renderer's queued copies go to the pixels first.
    SDL_RenderFlush(renderer_);
    const SDL_Rect clip = clip_ ? *clip_ : SDL_Rect{0, 0, target->w, target->h};
    const TurnAnchor anchor = TurnAnchor::of(at);
    if (const TurnedCopy* copy = sharedTurn(kept, item.sprite, anchor.local)) {
        drawTurnedCopy(target, clip, *copy, anchor.x, anchor.y);
    } else {
        engine::drawTurned(target, clip, kept.source, at);
    }
}

const SdlRenderer::KeptTurn* SdlRenderer::softTurnOf(const DrawItem& item, const std::shared_ptr<SdlPicture>& picture) {
    if (!frameTarget_ || item.colour.a <= 0 || item.fill < 1 || item.skewed || item.round) return nullptr;
    const bool turn = item.turned();
    if (picture && picture->surface) {
        // An ambient decoration that changes size at each showing (a pulsing glow) is sampled as a turned one is,
        // a quarter of what SDL's stretch and blend of a fresh copy cost; only one whose edges are (nearly)
        // see-through, where sampling it up to a see-through frame shows what SDL's stretch shows.
        const bool pulsing = item.ambient && !turn && !settled_ && faintEdges(*picture);
        // A picture too large to keep for our own turn goes on to SDL's.
        if (!turn && !pulsing) return nullptr;
        return turnSource({item.sprite}, picture->surface, picture->rect, picture);
    }
    // Stand-ins are painted at the shown size rounded to even pixels, so a small change of scale reuses the same
    // picture.
    float w = 0, h = 0;
    ownSize(item, w, h);
    const int pw = evenPixels(w * scale_), ph = evenPixels(h * scale_);
    if (!turn || pw > 4096 || ph > 4096) return nullptr;
    const bool tinted = !isWhite(item.colour);
    const CopyKeyView key = standInKey(item.sprite, pw, ph, tinted);
    if (auto it = turnSources_.find(key); it != turnSources_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const KeptTurn* source = nullptr;
    if (SDL_Surface* painted = standIns.draw(item.sprite, pw, ph, tinted)) {
        source = turnSource(key, painted, {0, 0, painted->w, painted->h}, nullptr);
        SDL_FreeSurface(painted);
    }
    return source;
}

void SdlRenderer::drawSprite(const DrawItem& item) {
    if (item.colour.a <= 0 || item.fill <= 0) return;
    bool turn = item.turned();
    bool whole = item.fill >= 1;
    // A whole picture turned flat on the screen; fills, round frames and skewed pictures go through triangles.
    const bool turnedWhole = turn && whole && !item.skewed && !item.round;
    float w = item.rect.w, h = item.rect.h;
    if (turn) ownSize(item, w, h);
    int pw = evenPixels(w * scale_), ph = evenPixels(h * scale_);
    auto picture = pictureOf(item);
    if (const KeptTurn* source = softTurnOf(item, picture)) {
        drawTurnedSoft(frameTarget_, *source, item);
        return;
    }
    if (picture) {
        if (turnedWhole && picture->surface) {
            if (Kept* kept = bordered({item.sprite}, picture->surface, picture->rect, picture)) drawTurned(*kept, item);
            return;
        }
        if (picture->surface) {
            drawQuad(nullptr, picture->rect, picture->surface->w, picture->surface->h, item, picture->opaque, picture);
            return;
        }
    }
    // Stand-ins are drawn at the shown size rounded to even pixels, so a small change of scale reuses the same
    // picture.
    if (pw > 4096 || ph > 4096) return;
    if (turnedWhole) {
        if (frameTarget_) return;  // turned in software (softTurnOf), or not to be painted
        const bool tinted = !isWhite(item.colour);
        const CopyKeyView key = standInKey(item.sprite, pw, ph, tinted);
        Kept* kept = nullptr;
        if (auto it = bordered_.find(key); it != bordered_.end()) {
            kept = &it->second;
            kept->lastUsed = frame_;
        } else {
            SDL_Surface* painted = standIns.draw(item.sprite, pw, ph, tinted);
            kept = bordered(key, painted, {0, 0, painted ? painted->w : 0, painted ? painted->h : 0}, nullptr);
            if (painted) SDL_FreeSurface(painted);
        }
        if (kept && kept->texture) drawTurned(*kept, item);
        return;
    }
    DrawItem upright = item;
    upright.angle = 0;
    // One still moving is painted at its own size in the first frame that shows it, then at its size rounded up
    // to a step of MOVING_STAND_IN_STEP pixels and drawn scaled: a card shrinking as it flies to its place would
    // otherwise be painted afresh at each even size it passes, a painting per frame. As long as it keeps moving it
    // is drawn from the painting of its last frame while that is no smaller and at most half as large again (and
    // a step) as it, and one that grows is painted half as large again to grow into: a card dealt to the hand or
    // played to the table is painted once or twice on its way, not at each step it passes. It is painted at its
    // own size once it holds still.
    const bool moving = keptOnceSettled(item) && !settled_;
    auto step = [](int v) { return (v + MOVING_STAND_IN_STEP - 1) / MOVING_STAND_IN_STEP * MOVING_STAND_IN_STEP; };
    if (moving) {
        const bool tinted = !isWhite(item.colour);
        MovingPaint& last = movingPaints_[item.node];
        const bool known = last.frame + 1 >= frame_ && last.sprite == item.sprite && last.tinted == tinted;
        auto within = [](int painted, int shown) {
            return painted >= shown && 2 * painted <= 3 * shown + 2 * MOVING_STAND_IN_STEP;
        };
        if (known && within(last.w, pw) && within(last.h, ph)) {
            pw = last.w, ph = last.h;
        } else if (!known) {
            // Shown for the first time (a panel's cards, a showdown's faces): at its own size, which is the size
            // it holds still at from its next frame on unless it flies, so that its settling paints nothing
            // again; from a painting a screen asked for at that size (askPaintAhead) where there is one.
            last = {item.sprite, tinted, pw, ph, frame_};
        } else {
            if (known && (pw > last.w || ph > last.h)) pw = pw * 3 / 2, ph = ph * 3 / 2;
            pw = step(pw), ph = step(ph);
            last = {item.sprite, tinted, pw, ph, frame_};
        }
        last.frame = frame_;
    }
    // On a software target a whole upright one that moves is stretched by us from its kept pixels.
    const bool stretchedByUs = moving && frameTarget_ && whole && !item.round && !turn && !item.skewed;
    const std::size_t before = standIns_.size();
    Kept* kept = standIn(upright, pw, ph, !moving || stretchedByUs);
    // Untinted only: a tinted card (one the player cannot play, dimmed) is not what a showdown turns over.
    if (!moving && isWhite(item.colour) && standIns_.size() > before) queueAlike(item.sprite, pw, ph, false);
    if (!kept) return;
    if (stretchedByUs) {
        const float cx = (item.rect.x + item.rect.w / 2) * scale_, cy = (item.rect.y + item.rect.h / 2) * scale_;
        const float w = item.rect.w * scale_, h = item.rect.h * scale_;
        if (stretchSoft(StretchTexels::of(kept->blend), {0, 0, kept->w, kept->h}, {cx - w / 2, cy - h / 2, w, h},
                        sdlColour(item.colour), kept->opaque))
            return;
    }
    if (!whole || item.round || turn || item.skewed || moving) {
        // A partly filled, round or skewed stand-in: the upright picture, cut by the fill or the ellipse, or
        // mapped onto its corners, as it is drawn.
        drawQuad(textureFor(*kept, true), {0, 0, kept->w, kept->h}, kept->w, kept->h, item, kept->opaque);
    } else {
        drawKept(*kept, item);
    }
}

void SdlRenderer::drawText(const DrawItem& item) {
    if (item.text.empty() || item.colour.a <= 0) return;
    int px = static_cast<int>(std::lround(item.fontSize * scale_));
    if (px < 4 || !fonts_.available()) return;
    std::string key = textKey(item, px);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Kept kept;
        if (SDL_Surface* s = fonts_.renderLine(item.text, px, item.bold, item.italic, &kept.baseline)) {
            // On a software target upright lines are blended by us: a texture is made only for a turned or
            // shaded one.
            if (frameTarget_) kept.blend = BlendSource::of(s, {0, 0, s->w, s->h});
            if (kept.blend.empty()) kept.texture = SDL_CreateTextureFromSurface(renderer_, s);
            kept.w = s->w, kept.h = s->h;
            SDL_FreeSurface(s);
            if (kept.texture) SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
        }
        it = texts_.emplace(std::move(key), std::move(kept)).first;
    }
    Kept& kept = it->second;
    kept.lastUsed = frame_;
    if (!kept.drawable()) return;
    // The font box sits in the middle of the line box; marks above and below it stay outside the box, unclipped.
    float boxTop = item.rect.y * scale_ + (item.rect.h * scale_ - static_cast<float>(fonts_.heightPx(px))) / 2;
    float baseline = boxTop + static_cast<float>(fonts_.ascentPx(px));
    SDL_FRect dst{std::round(item.rect.x * scale_), std::round(baseline - static_cast<float>(kept.baseline)),
                  static_cast<float>(kept.w), static_cast<float>(kept.h)};
    // The letters are white in the texture: a colour mod paints them, per vertex for a gradient.
    const bool turn = item.turned();
    const SDL_FPoint centre{item.rect.x * scale_ + item.rect.w * scale_ / 2,
                            item.rect.y * scale_ + item.rect.h * scale_ / 2};
    auto copy = [&](SDL_FRect at, const Colour& colour) {
        SDL_Color col = sdlColour(colour);
        if (!turn && blendKept(kept, static_cast<int>(at.x), static_cast<int>(at.y), col)) return;
        SDL_Texture* texture = textureFor(kept, false);
        if (!texture) return;
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        if (turn) {
            SDL_FPoint about{centre.x - at.x, centre.y - at.y};
            SDL_RenderCopyExF(renderer_, texture, nullptr, &at, -item.angle, &about, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer_, texture, nullptr, &at);
        }
    };
    if (item.shadow && item.shadowColour.a > 0) {
        SDL_FRect at = dst;
        at.x += std::round(item.shadowOffset.x * scale_), at.y += std::round(item.shadowOffset.y * scale_);
        copy(at, item.shadowColour);
    }
    if (!item.gradient) {
        copy(dst, item.colour);
        return;
    }
    // The gradient runs over the texture's rows, top to bottom, turned with the line.
    float t = -item.angle * PI / 180, c = turn ? std::cos(t) : 1, sn = turn ? std::sin(t) : 0;
    auto vertex = [&](float x, float y, const Colour& colour, float u, float v) {
        float dx = x - centre.x, dy = y - centre.y;
        return SDL_Vertex{{centre.x + dx * c - dy * sn, centre.y + dx * sn + dy * c}, sdlColour(colour), {u, v}};
    };
    SDL_Vertex q[4] = {vertex(dst.x, dst.y, item.colour, 0, 0), vertex(dst.x + dst.w, dst.y, item.colour, 1, 0),
                       vertex(dst.x + dst.w, dst.y + dst.h, item.colourBottom, 1, 1),
                       vertex(dst.x, dst.y + dst.h, item.colourBottom, 0, 1)};
    // Upright on a software target it is blended by us as SDL's two triangles blend it, between the whole pixels
    // SDL truncates their corners to (SDL copies a line of one colour instead: that one stays SDL's).
    const SDL_Color top = q[0].color, bottom = q[2].color;
    if (!turn && frameTarget_ && !kept.blend.empty() &&
        (top.r != bottom.r || top.g != bottom.g || top.b != bottom.b || top.a != bottom.a)) {
        const int x0 = static_cast<int>(q[0].position.x), y0 = static_cast<int>(q[0].position.y);
        const int x1 = static_cast<int>(q[2].position.x), y1 = static_cast<int>(q[2].position.y);
        SDL_RenderFlush(renderer_);
        drawShaded(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, kept.blend,
                   {x0, y0, x1 - x0, y1 - y0}, top, bottom);
        return;
    }
    SDL_Texture* texture = textureFor(kept, false);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, q, 4, order, 6);
}

std::string SdlRenderer::textKey(const DrawItem& item, int px) {
    std::string key = item.text;
    key += '\0';
    key += std::to_string(px);
    key += item.bold ? 'b' : '-';
    key += item.italic ? 'i' : '-';
    return key;
}

void SdlRenderer::boundTexts(const DrawList& list) {
    // Counted first: most frames keep no more lines than they show, and look no further.
    std::size_t shown = 0;
    for (const DrawItem& item : list.items) shown += item.kind == DrawItem::Kind::Text;
    if (texts_.size() <= shown + UNSHOWN_TEXTS) return;
    std::unordered_set<std::string> listed;
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Text)
            listed.insert(textKey(item, static_cast<int>(std::lround(item.fontSize * scale_))));
    std::vector<std::pair<std::uint64_t, const std::string*>> unshown;
    for (const auto& [key, kept] : texts_)
        if (!listed.count(key)) unshown.emplace_back(kept.lastUsed, &key);
    if (unshown.size() <= UNSHOWN_TEXTS) return;
    // The ones used last stay.
    std::nth_element(unshown.begin(), unshown.begin() + UNSHOWN_TEXTS, unshown.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> gone;
    for (auto it = unshown.begin() + UNSHOWN_TEXTS; it != unshown.end(); ++it) gone.push_back(*it->second);
    for (const std::string& key : gone) {
        auto it = texts_.find(key);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        texts_.erase(it);
    }
}

void SdlRenderer::pushClip(const DrawItem& item) {
    const Rect& r = item.rect;
    int x0 = static_cast<int>(std::floor(r.x * scale_)), y0 = static_cast<int>(std::floor(r.y * scale_));
    int x1 = static_cast<int>(std::ceil((r.x + r.w) * scale_)), y1 = static_cast<int>(std::ceil((r.y + r.h) * scale_));
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty() && !area_) {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.empty() ? *area_ : clips_.back();
    if (area_ && !clips_.empty() && !SDL_IntersectRect(&clips_.back(), &*area_, &r)) r = {};
    // An empty clip would switch clipping off in SDL: keep one pixel outside the target instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::dropUnseenCopies() {
    // What was painted ahead as asked waits for its showing (askPaintAhead).
    const std::uint64_t now = SDL_GetTicks64();
    auto drop = [this, now](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastUsed < wholeFrame_ && it->second.keepUntil <= now) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(texts_);
    for (auto* cache : {&standIns_, &stretched_, &bordered_}) drop(*cache);
}

void SdlRenderer::evict() {
    // A copy the last frame that drew the whole window did not draw, nor any frame since, is on no screen: it
    // goes once unused for UNUSED_FRAMES however few are kept (a screen left behind keeps none of its copies).
    const std::uint64_t now = SDL_GetTicks64();
    auto sweep = [&](auto& cache, std::size_t limit) {
        const bool full = cache.size() > limit;
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > UNUSED_FRAMES && (full || it->second.lastUsed < wholeFrame_) &&
                it->second.keepUntil <= now) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    underlay_.evict(frame_);
    // A record serves only the frame after its last use (see drawSprite).
    std::erase_if(movingPaints_, [&](const auto& entry) { return entry.second.frame + 1 < frame_; });
    sweep(texts_, TEXT_LIMIT);
    sweep(standIns_, STAND_IN_LIMIT);
    sweep(stretched_, STAND_IN_LIMIT);
    sweep(bordered_, STAND_IN_LIMIT);
    if (frame_ > UNUSED_FRAMES) sprites_.releaseTexturesUnusedSince(frame_ - UNUSED_FRAMES);
    for (auto it = turnSources_.begin(); it != turnSources_.end();) {
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > UNUSED_FRAMES) dropTurnSource(it);
        it = next;
    }
    std::erase_if(sharedTurns_, [&](const SharedTurn& shared) { return frame_ - shared.lastUsed > UNUSED_FRAMES; });
    std::erase_if(composedTurns_, [&](const ComposedTurn& c) { return frame_ - c.lastUsed > UNUSED_FRAMES; });
}

}  // namespace engine
