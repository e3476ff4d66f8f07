// Skewed pictures: a flat picture under a 3D view that is turned about the vertical projects to a parallelogram.
// On a software target it is mapped onto its corners by our own hand (SoftTurn), which costs its pixels once:
// SDL's software triangles cost several times that (the tilted roulette wheel, 194k pixels, was three quarters of
// a spin's frame). Elsewhere it is drawn with the geometry call the renderer uses for turned quads.
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace engine {

bool SdlRenderer::drawSkewedSoft(const Quad& q) {
    const std::shared_ptr<SdlPicture>& picture = q.picture;
    if (!frameTarget_ || !picture || !picture->surface || !SDL_RectEquals(&q.src, &picture->rect)) return false;
    const KeptTurn* kept = turnSource({q.item.sprite}, picture->surface, picture->rect, picture);
    if (!kept) return false;
    const auto& c = q.item.corners;
    const SkewPlacement at{
        c[0].x * scale_, c[0].y * scale_, c[1].x * scale_, c[1].y * scale_, c[3].x * scale_, c[3].y * scale_, q.col};
    // What was drawn before lies underneath: the renderer's queued copies go to the pixels first.
    SDL_RenderFlush(renderer_);
    engine::drawSkewed(frameTarget_, clip_ ? *clip_ : SDL_Rect{0, 0, frameTarget_->w, frameTarget_->h}, kept->source,
                       at);
    return true;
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
