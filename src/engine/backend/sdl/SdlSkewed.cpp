// Skewed pictures: a flat picture under a 3D view that is turned about the vertical projects to a parallelogram,
// drawn with the geometry call the renderer already uses for turned quads.
#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {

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
