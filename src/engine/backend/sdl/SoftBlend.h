#pragma once
// Upright pictures laid one to one over a software target's pixels by our own hand. SDL's software blitter blends
// a copy with its own alpha at a few nanoseconds a pixel, and with a colour mod takes its generic path at three
// times that; here a copy, made once, is blended four pixels at a time, and the see-through ends of each of its
// rows are not read at all. The arithmetic is SDL's own, to the bit (its plain blend of a picture's own alpha,
// and its blend with a colour and alpha mod), so that a picture looks the same whichever of the two drew it: a
// moving picture is drawn by SDL, a settled one from a kept copy by us.
//
//     BlendSource source = BlendSource::of(surface, part);
//     SDL_RenderFlush(renderer);  // what was drawn before lies underneath
//     drawBlended(target, clip, source, x, y, tint);
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct BlendSource {
    // The columns [from, to) of a row outside which it is wholly see-through (from == to: the whole row is).
    struct Ink {
        int from = 0, to = 0;
    };
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // w x h, 0xAARRGGBB
    std::vector<Ink> rows;              // h of them
    bool opaque = false;                // every pixel's alpha is 255
    bool empty() const { return w <= 0 || h <= 0; }
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t) + rows.size() * sizeof(Ink); }
    // Part `part` of a surface (any format SDL converts); empty when the part is empty or SDL cannot convert.
    static BlendSource of(SDL_Surface* surface, SDL_Rect part);
    // The w x h pixels given (0xAARRGGBB, row after row), taken as they are; empty when there are not w x h.
    static BlendSource taking(std::vector<std::uint32_t> pixels, int w, int h);
};

// Blends the picture, its top left corner at target pixel (x, y), over the target's pixels inside `clip` (and
// inside the target), each channel of the picture, alpha included, times the tint's. The target is one that
// turnsOnto (SoftTurn.h) accepts. Pixels are as SDL's software renderer leaves them copying the picture with the
// tint as its colour and alpha mod, but for the unused top byte of an XRGB target (SDL clears it under a mod;
// here it is blended as an alpha would be) and pixels wholly see-through in the picture (not touched at all).
void drawBlended(SDL_Surface* target, SDL_Rect clip, const BlendSource& source, int x, int y, SDL_Color tint);

// Part of a whole turn about a point, clockwise from straight up: the filled share of a turn ring.
struct Sector {
    float cx = 0, cy = 0;  // in target pixels
    float turns = 1;       // 0 shows nothing, 1 the whole picture
};

// drawBlended (untinted) of only the pixels whose middles lie inside the sector: on its first edge they do, on its
// last they do not.
void drawBlendedSector(SDL_Surface* target, SDL_Rect clip, const BlendSource& source, int x, int y,
                       const Sector& sector);

// An opaque picture's pixels in the format of the software target it is copied onto (ARGB or XRGB), as SDL
// converts them for a texture of that format.
struct CopySource {
    int w = 0, h = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<std::uint32_t> pixels;  // w x h
    bool empty() const { return w <= 0 || h <= 0; }
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
    // Part `part` of a surface converted to `format`; empty when the part is empty or SDL cannot convert.
    static CopySource of(SDL_Surface* surface, SDL_Rect part, Uint32 format);
};

// Copies the picture's rows as they are, its top left corner at target pixel (x, y), into the target's pixels
// inside `clip` (and inside the target), a target of the picture's format (nothing is drawn onto another): the
// bytes SDL's software renderer leaves copying a texture of it unblended at its own size. A window's rows lie
// far apart and are out of the cache by the time a place is drawn again: the rows a few ahead are asked for
// while one is copied, which SDL's copy does not do.
void drawCopied(SDL_Surface* target, SDL_Rect clip, const CopySource& source, int x, int y);

// Blends the picture over the target's pixels of the rectangle `to` (inside `clip` and the target), tinted from
// `top` at the rectangle's top edge to `bottom` at its bottom edge: as SDL's software renderer draws an upright
// rectangle of two textured triangles whose top corners are coloured `top` and bottom ones `bottom` (a shaded
// line of text). Each pixel takes the texel SDL's triangles put under its middle: they reach from the first
// texel's corner to the last texel's, so that at its own size a side shows one texel twice and not its last.
// Each row's tint is the share of the way down of its middle, rounded down, blended as drawBlended blends a tint.
// The same exceptions as drawBlended's: an XRGB target's top byte, see-through pixels.
void drawShaded(SDL_Surface* target, SDL_Rect clip, const BlendSource& source, SDL_Rect to, SDL_Color top,
                SDL_Color bottom);

// `n` pixels of a row of a picture, tinted, blended over `n` of the target's (ARGB or XRGB), as drawBlended blends
// each row: see-through pixels are not touched.
void blendRun(std::uint32_t* out, const std::uint32_t* in, int n, SDL_Color tint);

// `under` with one picture pixel, tinted, blended over it: done plainly, without the wide arithmetic of
// drawBlended, which leaves each pixel as this makes it.
std::uint32_t blendedPixel(std::uint32_t pixel, SDL_Color tint, std::uint32_t under);

}  // namespace engine
