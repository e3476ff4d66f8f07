/*
 * Paints a picture for a sprite name at the size asked and hands it out as an SDL surface. draw()
 * gives a blank PaintTarget to the painter found for the name, turns to quiet() when there is none
 * or it declines, and copies the result out through surfaceOf(). Painters and the panel's label
 * take their letters from one SdlGlyphSource, whose masks stay cached between calls.
 */
#include "engine/backend/sdl/StandIns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/SpritePainters.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/services/BundleAsset.h"

namespace engine {

// Renders the line, crops it to its inked box and keeps the alpha as coverage. Null when rendering
// fails or shows no ink; that null is cached too, so the text is not tried again until the cache
// empties.
std::shared_ptr<const GlyphMask> SdlGlyphSource::ink(std::string_view utf8, int pixelSize, bool bold) const {
    int px = std::max(pixelSize, 4);
    std::string key(utf8);
    // The zero byte parts text from size: without it "A1" at 10 pixels and "A" at 110 would share
    // the key "A110r".
    key += '\0';
    key += std::to_string(px) + (bold ? "b" : "r");
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
    std::shared_ptr<GlyphMask> made;
    int baseline = 0;
    if (SDL_Surface* s = fonts_.renderLine(utf8, px, bold, false, &baseline)) {
        const auto* p = static_cast<const std::uint32_t*>(s->pixels);
        int stride = s->pitch / 4;
        // The box starts inside out, so a line without ink leaves x1 <= x0 and makes no mask. x1
        // and y1 lie one past the last inked pixel.
        int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if ((p[y * stride + x] >> 24) > 24) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
                }
        if (x1 > x0 && y1 > y0) {
            made = std::make_shared<GlyphMask>();
            made->width = x1 - x0, made->height = y1 - y0;
            // The threshold of 24 only sets the box; fainter pixels within it keep their own
            // alpha, so edges stay smooth.
            made->coverage.resize(static_cast<std::size_t>(made->width) * made->height);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    made->coverage[static_cast<std::size_t>(y - y0) * made->width + (x - x0)] =
                        static_cast<std::uint8_t>(p[y * stride + x] >> 24);
        }
        SDL_FreeSurface(s);
    }
    // Emptying the cache leaves masks already handed out alive, as their holders share them.
    if (kept_.size() >= MAX_KEPT) kept_.clear();
    kept_.emplace(std::move(key), made);
    return made;
}

SDL_Surface* StandIns::surfaceOf(const PaintTarget& picture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const std::uint32_t* from = picture.pixels().data();
    // Copied row by row because the surface's pitch may be wider than width * 4.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    from + static_cast<std::size_t>(y) * picture.width(),
                    static_cast<std::size_t>(picture.width()) * 4);
    SDL_UnlockSurface(s);
    return s;
}

SDL_Surface* StandIns::draw(std::string_view spriteName, int w, int h, bool tinted) {
    PaintTarget picture(w, h);
    auto painter = SpritePainters::find(spriteName);
    if (!painter || !painter->paint(spriteName, picture, glyphs_)) {
        // A painter that gave up may have drawn something already, so the panel starts on a fresh
        // target.
        picture = PaintTarget(w, h);
        quiet(spriteName, picture, tinted);
    }
    return surfaceOf(picture);
}

void StandIns::quiet(std::string_view spriteName, PaintTarget& p, bool tinted) {
    float W = static_cast<float>(p.width()), H = static_cast<float>(p.height());
    // A dim panel that sits back on any backdrop; light grey under a tint, which colours it.
    Rgba body = tinted ? Rgba::hex(0xEEEEEE, 0.92f) : Rgba::hex(0x24313A, 0.55f);
    // A fifth of the shorter side, at most 14: a 50 x 40 panel gets 8, a 200 x 100 one gets 14.
    float r = std::min(std::min(W, H) * 0.2f, 14.0f);
    p.fillRoundedRect(0, 0, W, H, r, body.shade(0.06f), body.shade(-0.06f));
    p.strokeRoundedRect(0, 0, W, H, r, std::max(1.0f, std::min(W, H) / 48), Rgba::hex(0xFFFFFF, 0.14f));
    if (!SpritePainters::showNames() || W < 40 || H < 14) return;
    std::string label = BundleAsset::nameForPath(std::string(spriteName));
    int px = static_cast<int>(std::clamp(H * 0.2f, 10.0f, 16.0f));
    if (auto ink = glyphs_.ink(label, px, false)) {
        int pad = std::max(3, static_cast<int>(r * 0.6f));
        p.paintMask(*ink, pad, pad, tinted ? Rgba::hex(0x202020, 0.7f) : Rgba::hex(0xFFFFFF, 0.8f));
    }
}

}  // namespace engine
