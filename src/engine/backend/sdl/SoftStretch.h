#pragma once
// Pictures drawn at another size than their own into a software target's pixels by our own hand, leaving the very
// pixels SDL's software renderer leaves for a smoothed copy at that size. SDL stretches the picture into a fresh
// surface at each copy and then blends that surface, 5 ns a pixel and 17 with a colour mod; here each row is
// stretched into a small buffer that stays in the cache and blended from it at once. A copy at its own size is
// blended straight from the picture's rows, as SDL copies it (3.4 ns a pixel there, 13 with a colour mod). SDL's own
// arithmetic is kept to the bit: its SSE2 bilinear stretch, the whole pixels it truncates a copy's rectangle to, and
// how it cuts a copy that a clip cuts (see StretchCut), so that a flying card looks the same whichever of the two drew
// it.
//
//     SDL_RenderFlush(renderer);  // what was drawn before lies underneath
//     drawStretched(target, clip, StretchTexels::of(surface), part, {x, y, w, h}, tint);
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/backend/sdl/SoftBlend.h"

namespace engine {

// ARGB8888 pixels to stretch from: h rows of w, `stride` pixels from one row to the next.
struct StretchTexels {
    const std::uint32_t* pixels = nullptr;
    int w = 0, h = 0, stride = 0;
    bool empty() const { return !pixels || w <= 0 || h <= 0; }
    // The pixels of an ARGB8888 surface that needs no lock; empty for any other.
    static StretchTexels of(const SDL_Surface* surface);
    static StretchTexels of(const BlendSource& source);
};

// What SDL's software renderer stretches for a copy of part `part` onto the target pixels `to`, inside `clip`. A copy
// reaching past the target is stretched whole and cut to the clip; one inside the target but cut by the clip is
// stretched afresh from the share of the part that lands inside it, both rounded to whole pixels (so the pixels it
// shows differ from the whole copy's there by a fraction of a texel).
struct StretchCut {
    SDL_Rect part{};   // the texels stretched
    SDL_Rect to{};     // to these target pixels
    SDL_Rect shown{};  // of which these are drawn; empty: nothing is
};
StretchCut stretchCut(const SDL_Surface* target, SDL_Rect clip, StretchTexels texels, SDL_Rect part, SDL_Rect to);

// Part `part` of the texels stretched to `to` (whole pixels: a copy's rectangle as SDL's renderer truncates it),
// cut as stretchCut says, and blended over the target's pixels, each channel of the stretched picture, alpha
// included, times the tint's. The target is one that turnsOnto (SoftTurn.h) accepts. Pixels are as SDL's software
// renderer leaves them copying the part smoothed to that rectangle with the tint as its colour and alpha mod, but for
// what drawBlended leaves apart (an XRGB target's unused top byte; pixels see-through in the stretched picture).
// With `cutFor`, the stretch is cut as it is for that clip, and only what of it lies inside `clip` is drawn: drawn
// part by part (clips within `cutFor`), it leaves the very pixels it leaves drawn once for `cutFor`.
void drawStretched(SDL_Surface* target, SDL_Rect clip, StretchTexels texels, SDL_Rect part, SDL_Rect to, SDL_Color tint,
                   const SDL_Rect* cutFor = nullptr);

// Pixel (x, y) of part `part` of the texels stretched to w x h: done plainly, one pixel at a time, without the
// wide arithmetic of drawStretched, which stretches each pixel as this does.
std::uint32_t stretchedPixel(StretchTexels texels, SDL_Rect part, int w, int h, int x, int y);

}  // namespace engine
