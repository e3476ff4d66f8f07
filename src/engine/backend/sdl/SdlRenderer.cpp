#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/SpritePainters.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace engine {

namespace {

constexpr SDL_Color BACKDROP{16, 22, 28, 255};
// Kept textures not used for this many frames go once the cache is larger than the limit.
constexpr std::uint64_t UNUSED_FRAMES = 120;
constexpr std::size_t TEXT_LIMIT = 512, STAND_IN_LIMIT = 160;
constexpr float PI = 3.14159265358979323846f;

Uint8 byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color sdlColour(const Colour& c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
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

// The item's own width and height before its turn: as the draw list gives them, else worked out from the box.
void ownSize(const DrawItem& item, float& w, float& h) {
    if (item.extent.x > 0 && item.extent.y > 0) {
        w = item.extent.x, h = item.extent.y;
    } else {
        unturnedSize(item.rect.w, item.rect.h, item.angle, w, h);
    }
}

// Part `src` of `in` scaled to w x h and turned by `degrees` counter-clockwise on screen, sampled bilinearly with
// premultiplied alpha so that the edges fade out cleanly. The new surface is the turned picture's bounding box.
SDL_Surface* turnSurface(SDL_Surface* in, SDL_Rect src, int w, int h, float degrees) {
    SDL_Surface* s =
        in->format->format == SDL_PIXELFORMAT_ARGB8888 ? in : SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    float t = degrees * PI / 180, c = std::cos(t), sn = std::sin(t);
    int outW = static_cast<int>(std::ceil(w * std::fabs(c) + h * std::fabs(sn))) + 2;
    int outH = static_cast<int>(std::ceil(w * std::fabs(sn) + h * std::fabs(c))) + 2;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        if (s != in) SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    int stride = s->pitch / 4;
    auto* dst = static_cast<std::uint32_t*>(out->pixels);
    int dstStride = out->pitch / 4;
    float kx = static_cast<float>(src.w) / std::max(w, 1), ky = static_cast<float>(src.h) / std::max(h, 1);
    auto fetch = [&](int x, int y, float* p) {  // premultiplied, zero outside the part
        if (x < 0 || y < 0 || x >= src.w || y >= src.h) {
            p[0] = p[1] = p[2] = p[3] = 0;
            return;
        }
        std::uint32_t v = px[(src.y + y) * stride + src.x + x];
        float a = static_cast<float>(v >> 24) / 255.0f;
        p[0] = a, p[1] = ((v >> 16) & 0xFF) * a, p[2] = ((v >> 8) & 0xFF) * a, p[3] = (v & 0xFF) * a;
    };
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            float dx = x + 0.5f - outW / 2.0f, dy = y + 0.5f - outH / 2.0f;
            // Screen y points down, so a counter-clockwise turn maps back through the opposite rotation.
            float lx = dx * c - dy * sn, ly = dx * sn + dy * c;
            float u = (lx + w / 2.0f) * kx - 0.5f, v = (ly + h / 2.0f) * ky - 0.5f;
            int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            float fu = u - u0, fv = v - v0;
            float p00[4], p10[4], p01[4], p11[4], r[4];
            fetch(u0, v0, p00), fetch(u0 + 1, v0, p10), fetch(u0, v0 + 1, p01), fetch(u0 + 1, v0 + 1, p11);
            for (int k = 0; k < 4; ++k)
                r[k] = (p00[k] * (1 - fu) + p10[k] * fu) * (1 - fv) + (p01[k] * (1 - fu) + p11[k] * fu) * fv;
            std::uint32_t o = 0;
            if (r[0] > 0.002f) {
                auto ch = [&](float pv) {
                    return static_cast<std::uint32_t>(std::clamp(pv / r[0], 0.0f, 255.0f) + 0.5f);
                };
                o = (static_cast<std::uint32_t>(r[0] * 255 + 0.5f) << 24) | (ch(r[1]) << 16) | (ch(r[2]) << 8) |
                    ch(r[3]);
            }
            dst[y * dstStride + x] = o;
        }
    SDL_UnlockSurface(s);
    if (s != in) SDL_FreeSurface(s);
    return out;
}

bool fullyOpaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((px[y * (s->pitch / 4) + x] >> 24) != 0xFF) return false;
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, SpriteStore& sprites)
    : renderer_(renderer), fonts_(fonts), sprites_(sprites), standIns(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto* cache : {&texts_, &standIns_, &turned_})
        for (auto& [key, kept] : *cache)
            if (kept.texture) SDL_DestroyTexture(kept.texture);
    sprites_.releaseTextures();
}

void SdlRenderer::render(const DrawList& list, int pixelWidth, int pixelHeight) {
    ++frame_;
    provisional_ = false;
    scale_ = static_cast<float>(pixelWidth) / (list.screen.x > 0 ? list.screen.x : 1280.0f);
    // More than one pixel per unit: the double-size pictures stay sharp where the single ones would blur.
    sprites_.setPreferDouble(scale_ > 1.0f);
    if (paintGeneration_ != SpritePainters::generation()) {
        // A painter came or went (or stand-ins now show their names): what was painted before may be wrong.
        paintGeneration_ = SpritePainters::generation();
        for (auto* cache : {&standIns_, &turned_}) {
            for (auto& [key, kept] : *cache)
                if (kept.texture) SDL_DestroyTexture(kept.texture);
            cache->clear();
        }
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, BACKDROP.r, BACKDROP.g, BACKDROP.b, BACKDROP.a);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : list.items) {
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
    SDL_RenderSetClipRect(renderer_, nullptr);
    (void)pixelHeight;
    if (frame_ % 60 == 0) evict();
}

void SdlRenderer::drawQuad(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, bool opaque) {
    float fill = std::clamp(item.fill, 0.0f, 1.0f);
    if (fill <= 0 || item.colour.a <= 0) return;
    const Rect& r = item.rect;
    float cx = (r.x + r.w / 2) * scale_, cy = (r.y + r.h / 2) * scale_;
    float w = r.w * scale_, h = r.h * scale_;
    bool turned = std::fabs(item.angle) > 0.01f;
    if (turned) {
        ownSize(item, w, h);
        w *= scale_, h *= scale_;
    }
    SDL_Color col = sdlColour(item.colour);
    if (item.skewed) return drawSkewed(texture, src, texW, texH, item, col);

    // Texture coordinates of the shown part.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texW > 0 && texH > 0) {
        u0 = static_cast<float>(src.x) / texW, v0 = static_cast<float>(src.y) / texH;
        u1 = static_cast<float>(src.x + src.w) / texW, v1 = static_cast<float>(src.y + src.h) / texH;
    }
    // Corners relative to the centre before the turn; a horizontal fill keeps the left part, a vertical one
    // the bottom part.
    float x0 = -w / 2, y0 = -h / 2, x1 = w / 2, y1 = h / 2;
    if (item.fillMethod == FillMethod::Horizontal && fill < 1) {
        x1 = x0 + w * fill;
        u1 = u0 + (u1 - u0) * fill;
    } else if (item.fillMethod == FillMethod::Vertical && fill < 1) {
        y0 = y1 - h * fill;
        v0 = v1 - (v1 - v0) * fill;
    }
    bool radial = item.fillMethod == FillMethod::Radial && fill < 1;
    // A radial fill and a round picture are both fans from the centre: to the rectangle's edge, or to the ellipse.
    bool fan = radial || item.round;

    if (!turned && !fan) {
        SDL_FRect dst{cx + x0, cy + y0, x1 - x0, y1 - y0};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_Rect part{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(v0 * texH)),
                      static_cast<int>(std::lround((u1 - u0) * texW)), static_cast<int>(std::lround((v1 - v0) * texH))};
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        // An opaque picture shown opaque is copied, which is several times faster than blending it.
        SDL_SetTextureBlendMode(texture, opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, texture, &part, &dst);
        return;
    }

    // Turned, radially filled or round: triangles. Screen y grows downwards, so a counter-clockwise turn is a negative
    // angle in screen space.
    float a = -item.angle * PI / 180, ca = std::cos(a), sa = std::sin(a);
    auto vertex = [&](float lx, float ly) {
        SDL_Vertex v;
        v.position = {cx + lx * ca - ly * sa, cy + lx * sa + ly * ca};
        v.color = col;
        // Kept inside the picture: the software renderer drops a triangle whose texture coordinates stray past
        // its edge, which a fan's corner points do by a rounding error at some sizes.
        float tu = w > 0 ? std::clamp((lx + w / 2) / w, 0.0f, 1.0f) : 0;
        float tv = h > 0 ? std::clamp((ly + h / 2) / h, 0.0f, 1.0f) : 0;
        v.tex_coord = {u0 + (u1 - u0) * tu, v0 + (v1 - v0) * tv};
        if (!fan) v.tex_coord = {lx <= x0 ? u0 : u1, ly <= y0 ? v0 : v1};
        return v;
    };
    std::vector<SDL_Vertex> verts;
    if (!fan) {
        SDL_Vertex q[4] = {vertex(x0, y0), vertex(x1, y0), vertex(x1, y1), vertex(x0, y1)};
        verts = {q[0], q[1], q[2], q[0], q[2], q[3]};
    } else {
        // A fan from the centre, clockwise from the top, reaching the edge of the rectangle or of the ellipse.
        auto edge = [&](float phi) {
            float dx = std::sin(phi), dy = -std::cos(phi);
            if (item.round) return vertex(dx * w / 2, dy * h / 2);
            float t = std::min(std::fabs(dx) > 1e-6f ? (w / 2) / std::fabs(dx) : 1e30f,
                               std::fabs(dy) > 1e-6f ? (h / 2) / std::fabs(dy) : 1e30f);
            return vertex(dx * t, dy * t);
        };
        float end = (radial ? fill : 1) * 2 * PI;
        int steps = std::max(1, static_cast<int>(std::ceil(end / (PI / 36))));
        SDL_Vertex centre = vertex(0, 0);
        for (int i = 0; i < steps; ++i) {
            verts.push_back(centre);
            verts.push_back(edge(end * i / steps));
            verts.push_back(edge(end * (i + 1) / steps));
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void SdlRenderer::drawRect(const DrawItem& item) {
    drawQuad(nullptr, {}, 0, 0, item);
}

SdlRenderer::Kept SdlRenderer::keep(SDL_Surface* s) {
    Kept kept;
    if (!s) return kept;
    kept.texture = SDL_CreateTextureFromSurface(renderer_, s);
    kept.w = s->w, kept.h = s->h;
    kept.opaque = fullyOpaque(s);
    SDL_FreeSurface(s);
    if (kept.texture) {
        SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeLinear);
    }
    return kept;
}

SdlRenderer::Kept* SdlRenderer::standIn(const DrawItem& item, int w, int h) {
    bool tinted = !isWhite(item.colour);
    std::string key = item.sprite;
    key += '\0';
    key += std::to_string(w) + "x" + std::to_string(h) + (tinted ? "t" : "");
    bool turn = std::fabs(item.angle) > 0.01f;
    // Turned pictures are kept per quarter degree.
    float degrees = std::round(item.angle * 4) / 4;
    if (turn) key += "@" + std::to_string(degrees);
    auto& cache = turn ? turned_ : standIns_;
    auto it = cache.find(key);
    if (it == cache.end() && turn && !steady(key)) {
        // Still turning (a tween): drawn as turned triangles from the upright picture until the turn holds.
        DrawItem upright = item;
        upright.angle = 0;
        if (Kept* kept = standIn(upright, w, h))
            drawQuad(kept->texture, {0, 0, kept->w, kept->h}, kept->w, kept->h, item, kept->opaque);
        return nullptr;
    }
    if (it == cache.end()) {
        SDL_Surface* s = standIns.draw(item.sprite, w, h, tinted);
        if (s && turn) {
            SDL_Surface* t = turnSurface(s, {0, 0, s->w, s->h}, w, h, degrees);
            SDL_FreeSurface(s);
            s = t;
        }
        it = cache.emplace(std::move(key), keep(s)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

SdlRenderer::Kept* SdlRenderer::turned(const std::string& key, SDL_Surface* surface, SDL_Rect src, int w, int h,
                                       float degrees) {
    auto it = turned_.find(key);
    if (it == turned_.end() && !steady(key)) return nullptr;
    if (it == turned_.end()) it = turned_.emplace(key, keep(turnSurface(surface, src, w, h, degrees))).first;
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

bool SdlRenderer::steady(const std::string& key) {
    auto [it, added] = lastAsked_.try_emplace(key, frame_);
    bool held = !added && it->second + 1 >= frame_;
    // Not yet: this frame shows the rougher triangles, so a picture that then holds still must be drawn once more.
    if (!held) provisional_ = true;
    it->second = frame_;
    if (lastAsked_.size() > 4 * STAND_IN_LIMIT)
        std::erase_if(lastAsked_, [&](const auto& e) { return e.second + 1 < frame_; });
    return held;
}

void SdlRenderer::drawKept(const Kept& kept, const DrawItem& item) {
    SDL_Color col = sdlColour(item.colour);
    float cx = (item.rect.x + item.rect.w / 2) * scale_, cy = (item.rect.y + item.rect.h / 2) * scale_;
    SDL_FRect dst{std::round(cx - kept.w / 2.0f), std::round(cy - kept.h / 2.0f), static_cast<float>(kept.w),
                  static_cast<float>(kept.h)};
    SDL_SetTextureColorMod(kept.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(kept.texture, col.a);
    SDL_SetTextureBlendMode(kept.texture, kept.opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, kept.texture, nullptr, &dst);
}

void SdlRenderer::drawSprite(const DrawItem& item) {
    if (item.colour.a <= 0 || item.fill <= 0) return;
    bool turn = std::fabs(item.angle) > 0.01f;
    bool whole = item.fill >= 1;
    float w = item.rect.w, h = item.rect.h;
    if (turn) ownSize(item, w, h);
    auto even = [](float v) { return std::max(2, static_cast<int>(std::lround(v / 2)) * 2); };
    int pw = even(w * scale_), ph = even(h * scale_);
    if (auto picture = sprites_.find(item.sprite)) {
        if (!picture->texture && picture->surface) {
            picture->texture = SDL_CreateTextureFromSurface(renderer_, picture->surface);
            if (picture->texture) {
                SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeLinear);
            }
        }
        if (turn && whole && !item.skewed && !item.round && pw <= 2048 && ph <= 2048) {
            std::string key = item.sprite + '\0' + std::to_string(pw) + "x" + std::to_string(ph) + "@" +
                              std::to_string(std::round(item.angle * 4) / 4);
            if (Kept* kept = turned(key, picture->surface, picture->rect, pw, ph, std::round(item.angle * 4) / 4)) {
                drawKept(*kept, item);
                return;
            }
        }
        if (picture->texture) {
            drawQuad(picture->texture, picture->rect, picture->surface->w, picture->surface->h, item);
            return;
        }
    }
    // Stand-ins are drawn at the shown size rounded to even pixels, so a small change of scale reuses the same
    // picture.
    if (pw > 4096 || ph > 4096) return;
    if (!whole || item.round) {
        // A partly filled or round stand-in: the upright picture, cut by the fill or the ellipse as it is drawn.
        DrawItem upright = item;
        upright.angle = 0;
        if (Kept* kept = standIn(upright, pw, ph))
            drawQuad(kept->texture, {0, 0, kept->w, kept->h}, kept->w, kept->h, item, kept->opaque);
        return;
    }
    if (Kept* kept = standIn(item, pw, ph)) drawKept(*kept, item);
}

void SdlRenderer::drawText(const DrawItem& item) {
    if (item.text.empty() || item.colour.a <= 0) return;
    int px = static_cast<int>(std::lround(item.fontSize * scale_));
    if (px < 4 || !fonts_.available()) return;
    std::string key = item.text;
    key += '\0';
    key += std::to_string(px);
    key += item.bold ? 'b' : '-';
    key += item.italic ? 'i' : '-';
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Kept kept;
        if (SDL_Surface* s = fonts_.renderLine(item.text, px, item.bold, item.italic, &kept.baseline)) {
            kept.texture = SDL_CreateTextureFromSurface(renderer_, s);
            kept.w = s->w, kept.h = s->h;
            SDL_FreeSurface(s);
            if (kept.texture) SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
        }
        it = texts_.emplace(std::move(key), kept).first;
    }
    Kept& kept = it->second;
    kept.lastUsed = frame_;
    if (!kept.texture) return;
    // The font box sits in the middle of the line box; marks above and below it stay outside the box, unclipped.
    float boxTop = item.rect.y * scale_ + (item.rect.h * scale_ - static_cast<float>(fonts_.heightPx(px))) / 2;
    float baseline = boxTop + static_cast<float>(fonts_.ascentPx(px));
    SDL_FRect dst{std::round(item.rect.x * scale_), std::round(baseline - static_cast<float>(kept.baseline)),
                  static_cast<float>(kept.w), static_cast<float>(kept.h)};
    // The letters are white in the texture: a colour mod paints them, per vertex for a gradient.
    const bool turn = std::fabs(item.angle) > 0.01f;
    const SDL_FPoint centre{item.rect.x * scale_ + item.rect.w * scale_ / 2,
                            item.rect.y * scale_ + item.rect.h * scale_ / 2};
    auto copy = [&](SDL_FRect at, const Colour& colour) {
        SDL_Color col = sdlColour(colour);
        SDL_SetTextureColorMod(kept.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(kept.texture, col.a);
        if (turn) {
            SDL_FPoint about{centre.x - at.x, centre.y - at.y};
            SDL_RenderCopyExF(renderer_, kept.texture, nullptr, &at, -item.angle, &about, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer_, kept.texture, nullptr, &at);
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
    SDL_SetTextureColorMod(kept.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(kept.texture, 255);
    float t = -item.angle * PI / 180, c = turn ? std::cos(t) : 1, sn = turn ? std::sin(t) : 0;
    auto vertex = [&](float x, float y, const Colour& colour, float u, float v) {
        float dx = x - centre.x, dy = y - centre.y;
        return SDL_Vertex{{centre.x + dx * c - dy * sn, centre.y + dx * sn + dy * c}, sdlColour(colour), {u, v}};
    };
    SDL_Vertex q[4] = {vertex(dst.x, dst.y, item.colour, 0, 0), vertex(dst.x + dst.w, dst.y, item.colour, 1, 0),
                       vertex(dst.x + dst.w, dst.y + dst.h, item.colourBottom, 1, 1),
                       vertex(dst.x, dst.y + dst.h, item.colourBottom, 0, 1)};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, kept.texture, q, 4, order, 6);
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
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    // An empty clip would switch clipping off in SDL: keep one pixel outside the target instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::evict() {
    auto sweep = [&](std::unordered_map<std::string, Kept>& cache, std::size_t limit) {
        if (cache.size() <= limit) return;
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > UNUSED_FRAMES) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(texts_, TEXT_LIMIT);
    sweep(standIns_, STAND_IN_LIMIT);
    sweep(turned_, STAND_IN_LIMIT);
}

}  // namespace engine
