#pragma once
// Turned pictures drawn by our own hand into a software target's pixels. SDL's software renderer turns a copy by
// making a turned copy of the whole picture in a fresh surface on every call and blending that; here each target
// pixel inside the clip samples the picture at the point that lands on it (bilinear, on premultiplied pixels, so
// edges fade out without a dark fringe) and is blended in place. The cost is the clipped pixels on the picture,
// and of those, a group of neighbours on a row that all land where the picture is see-through costs a look each in
// a small map and no more (the others are blended four at a time, eight where the CPU has AVX2).
//
//     TurnSource source = TurnSource::of(surface, part);
//     SDL_RenderFlush(renderer);  // what was drawn before lies underneath
//     drawTurned(target, clip, source, {cx, cy, w, h, degrees, tint});
//
// A turn that a frame shows at several places alike is sampled once into a TurnedCopy and blended at each place
// (drawTurnedCopy), which gives the very pixels drawTurned gives there.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture's pixels, premultiplied, inside a see-through frame of one pixel (so that sampling next to an edge
// reads transparency there), and a coarse map of where it has any ink.
struct TurnSource {
    // A sample at texel (x, y) of the framed pixels mixes the four from (x, y) to (x + 1, y + 1); `inked` holds,
    // for each block of BLOCK x BLOCK such samples (x from 0 to w, y from 0 to h), whether any of the texels they
    // mix is not fully transparent. A pixel whose sample lies in a block without ink is left as it is, unread.
    static constexpr int BLOCK_SHIFT = 3, BLOCK = 1 << BLOCK_SHIFT;
    int w = 0, h = 0;                   // the picture's own size, without the frame
    std::vector<std::uint32_t> pixels;  // (w + 2) x (h + 2), 0xAARRGGBB premultiplied
    int blocksWide = 0;                 // blocks a row of `inked`: w / BLOCK + 1 (and h / BLOCK + 1 rows)
    std::vector<std::uint8_t> inked;    // 1 where a block's samples can show anything
    // How far from (w + 2) / 2, (h + 2) / 2 the farthest texel that is not fully transparent lies, in framed
    // texels (negative: none is). A sample farther than this and the reach of its mix from there shows nothing,
    // so a row of a turned picture need only go as far as this circle: a round picture's see-through corners are
    // never sampled.
    float inkRadius = -1;
    // How far from the middle of the framed texels, ((w + 1) / 2, (h + 1) / 2), the nearest texel that is not fully
    // opaque lies (the frame's are see-through). A sample within this less a texel's diagonal mixes opaque texels
    // only: drawn untinted, it replaces its pixel whatever lay there (the inside of a roulette wheel).
    float opaqueRadius = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t) + inked.size(); }
    // Part `part` of a surface (any format SDL converts); empty when the part is empty or SDL cannot convert.
    static TurnSource of(SDL_Surface* surface, SDL_Rect part);
};

struct TurnPlacement {
    float cx = 0, cy = 0;                // the picture's centre on the target, pixels
    float w = 0, h = 0;                  // its drawn size before the turn, pixels
    float degrees = 0;                   // counter-clockwise on screen
    SDL_Color tint{255, 255, 255, 255};  // multiplies each channel, alpha included
};

// Whether drawTurned writes into surfaces of this format (32-bit, red in bits 16-23, blue in bits 0-7).
bool turnsOnto(const SDL_Surface* target);

// A placement on the grid the turn is worked out on (centre and size to 1/1024 of a pixel, the turn to 1/4096 of a
// degree), its centre split into the whole pixel it lies in and what is left within it. Everything drawTurned
// makes of a placement follows from `local` alone, shifted to (x, y): two placements whose `local` are equal draw
// the very same pixels, a whole number of pixels apart.
struct TurnAnchor {
    int x = 0, y = 0;
    TurnPlacement local;  // its centre in [0, 1) x [0, 1)
    static TurnAnchor of(const TurnPlacement& at);
};
// Whether the two are equal in every value (for two TurnAnchor::local: whether they draw the same pixels).
bool sameTurn(const TurnPlacement& a, const TurnPlacement& b);

// Blends the turned picture over the target's pixels inside `clip` (and inside the target).
void drawTurned(SDL_Surface* target, SDL_Rect clip, const TurnSource& source, const TurnPlacement& at);

// One of the turned pictures a copy lays over one another (TurnedCopy::make).
struct TurnLayer {
    const TurnSource* source = nullptr;
    TurnPlacement local;  // TurnAnchor::local of its placement
};

// A turned picture sampled once into pixels of its own, for a frame that shows the same turn at several places
// (every VIP seat's rays at one angle): each pixel holds what drawTurned lays over a target there (premultiplied,
// tinted), so that drawTurnedCopy at a place leaves every pixel exactly as drawTurned leaves it.
//
// Or several turned about one whole pixel (a VIP seat's rays, glow and sparkles), laid over one another in their
// order: blending that copy once shows what turning them there one after the other shows, give or take the
// rounding of each 8-bit blend (a level or two of a channel where two of them overlap; exactly the same where at
// most one shows).
struct TurnedCopy {
    static constexpr std::size_t MAX_LAYERS = 4;
    TurnPlacement local;                // TurnAnchor::local of the placements it shows (of its first layer)
    SDL_Rect box{};                     // its pixels, relative to the anchor's whole pixel
    std::vector<std::int32_t> runs;     // each row's [from, to) of pixels that may show, two a row
    std::vector<std::uint32_t> pixels;  // box.w a row, 0xAARRGGBB premultiplied (0 where nothing shows) inside
                                        // the runs; what lies outside them is never read
    bool empty() const { return box.w <= 0 || box.h <= 0; }
    std::size_t bytes() const { return (pixels.capacity() + runs.capacity()) * sizeof(std::uint32_t); }
    // Samples the whole turned picture for `at`, reusing the vectors' room.
    void make(const TurnSource& source, const TurnPlacement& at);
    // Samples the first `count` layers (at most MAX_LAYERS), each laid over the ones before, for placements whose
    // TurnAnchor share one whole pixel; the box holds them all. Reuses the vectors' room.
    void make(const TurnLayer* layers, std::size_t count);
    // As make(layers, count) with `beneath` as the first layer, where `beneath` is that layer made alone by
    // make(&layer, 1): the same pixels, without sampling it again (a VIP seat's rays turn half as often as the glow
    // and sparkles over them pulse and turn). At most MAX_LAYERS - 1 layers over it.
    void make(const TurnedCopy& beneath, const TurnLayer* layers, std::size_t count);
    // Whether it shows `at` (a whole number of pixels from where it was made for).
    bool shows(const TurnPlacement& at) const { return sameTurn(local, TurnAnchor::of(at).local); }

  private:
    void makeOver(const TurnedCopy* beneath, const TurnLayer* layers, std::size_t count);
};

// Blends the copy over the target's pixels inside `clip` (and inside the target) for a placement it shows
// (TurnedCopy::shows), anchored at whole pixel (x, y).
void drawTurnedCopy(SDL_Surface* target, SDL_Rect clip, const TurnedCopy& copy, int x, int y);

// Where target pixel (x, y) samples the picture: at u = u0 + x dux + y duy, v = v0 + x dvx + y dvy (16.16 fixed
// point, in the framed texels). The sample lies on the picture when 0 <= u >> 16 <= w and 0 <= v >> 16 <= h.
struct TurnSteps {
    std::int64_t u0, dux, duy, v0, dvx, dvy;
};
TurnSteps turnSteps(const TurnSource& source, const TurnPlacement& at);

// A picture laid onto a parallelogram (a flat picture under a 3D view, turned about the vertical): where the
// corners of its top-left, top-right and bottom-left texels' outer corners land on the target, in pixels (the
// fourth corner follows), and the tint.
struct SkewPlacement {
    float x0 = 0, y0 = 0;  // the picture's top-left corner
    float x1 = 0, y1 = 0;  // its top-right corner
    float x3 = 0, y3 = 0;  // its bottom-left corner
    SDL_Color tint{255, 255, 255, 255};
};

// Where each target pixel samples the skewed picture, from the target's origin (as turnSteps): none (every step
// zero, u0 and v0 off the picture) when the parallelogram is flat or too far off to draw.
TurnSteps skewSteps(const TurnSource& source, const SkewPlacement& at);
// Blends the skewed picture over the target's pixels inside `clip` (and inside the target), sampled as drawTurned
// samples a turned one, so that its edges fade out over a pixel: only the pixels within a pixel of the corners'
// box. A pixel's sample depends on its place alone, so a part drawn again shows what the whole shows there.
void drawSkewed(SDL_Surface* target, SDL_Rect clip, const TurnSource& source, const SkewPlacement& at);

// Of rows [y0, y1) of the target, the columns inside `clip` whose samples by `steps` (skewSteps or turnSteps) mix
// opaque texels only (within TurnSource::opaqueRadius, less a texel's diagonal, of the middle), on every one of
// those rows: the rectangle of them (empty when there are none). Drawn untinted, the picture replaces each of
// those pixels whatever lay beneath. A convex patch's columns on a row narrow towards its ends, so those of the
// first and the last row are the ones all rows share.
SDL_Rect opaqueColumns(const TurnSource& source, const TurnSteps& steps, int y0, int y1, SDL_Rect clip);

// `under` with the picture's sample at (u, v), which lies on the picture, blended over it: one pixel done plainly,
// without the ink map, the runs or the wide arithmetic of drawTurned, which leaves each pixel as this makes it.
std::uint32_t turnedPixel(const TurnSource& source, std::int64_t u, std::int64_t v, SDL_Color tint,
                          std::uint32_t under);

}  // namespace engine
