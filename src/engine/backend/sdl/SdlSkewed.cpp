// Skewed pictures: a flat picture under a 3D view that is turned about the vertical projects to a parallelogram.
// On a software target it is mapped onto its corners by our own hand (SoftTurn), which costs its pixels once:
// SDL's software triangles cost several times that (the tilted roulette wheel, 194k pixels, was three quarters of
// a spin's frame). Elsewhere it is drawn with the geometry call the renderer uses for turned quads.
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SpriteStore.h"

#include "engine/ChangedArea.h"

namespace engine {

SkewPlacement SdlRenderer::skewPlacementOf(const DrawItem& item, SDL_Color tint) const {
    const auto& c = item.corners;
    return {c[0].x * scale_, c[0].y * scale_, c[1].x * scale_, c[1].y * scale_, c[3].x * scale_, c[3].y * scale_, tint};
}

bool SdlRenderer::drawSkewedSoft(const Quad& q) {
    const std::shared_ptr<SdlPicture>& picture = q.picture;
    if (!frameTarget_ || !picture || !picture->surface || !SDL_RectEquals(&q.src, &picture->rect)) return false;
    const KeptTurn* kept = turnSource({q.item.sprite}, picture->surface, picture->rect, picture);
    if (!kept) return false;
    const SkewPlacement at = skewPlacementOf(q.item, q.col);
    // What was drawn before lies underneath: the renderer's queued copies go to the pixels first.
    SDL_RenderFlush(renderer_);
    engine::drawSkewed(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, kept->source,
                       at);
    return true;
}

std::vector<SDL_Rect> SdlRenderer::skewedCore(const DrawItem& item, SDL_Rect area) {
    // Drawn whole, untinted and unfaded by our own mapping (drawSprite's way to drawSkewedSoft), every pixel whose
    // sample mixes opaque texels only is the picture's.
    const Colour& c = item.colour;
    if (!frameTarget_ || item.kind != DrawItem::Kind::Sprite || !item.skewed || item.fill < 1 || c.r < 1 || c.g < 1 ||
        c.b < 1 || c.a < 1)
        return {};
    const std::shared_ptr<SdlPicture> picture = pictureOf(item);
    if (!picture || !picture->surface) return {};
    const KeptTurn* kept = turnSource({item.sprite}, picture->surface, picture->rect, picture);
    if (!kept) return {};
    const TurnSteps steps = skewSteps(kept->source, skewPlacementOf(item, {255, 255, 255, 255}));
    std::vector<SDL_Rect> bands;
    for (int y = area.y; y < area.y + area.h; y += CORE_BAND) {
        const SDL_Rect band = opaqueColumns(kept->source, steps, y, std::min(y + CORE_BAND, area.y + area.h), area);
        if (band.w > 0) bands.push_back(band);
    }
    return bands;
}

void SdlRenderer::drawSkewed(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item,
                             SDL_Color col) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texW > 0 && texH > 0) {
        u0 = static_cast<float>(src.x) / texW, v0 = static_cast<float>(src.y) / texH;
        u1 = static_cast<float>(src.x + src.w) / texW, v1 = static_cast<float>(src.y + src.h) / texH;
    }
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2& c = item.corners[static_cast<std::size_t>(i)];
        q[i].position = {c.x * scale_, c.y * scale_};
        q[i].color = col;
        q[i].tex_coord = uv[i];
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, q, 4, order, 6);
}

}  // namespace engine
