#include "engine/backend/sdl/SoftBlend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "engine/backend/sdl/SoftBlendWide.h"
#include "engine/backend/sdl/SoftTurn.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t ALPHA = 0xFF000000u;
constexpr int PREFETCH_ROWS = 3;

bool isPlain(SDL_Color t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// SDL's blend of a picture's own alpha (its blitter for x86): the picture's channels times its alpha, the
// target's times what is left of it, each share 256 parts rounded down, the picture's alpha counted as 255; a
// see-through pixel leaves the target as it is, an opaque one replaces it.
inline std::uint32_t overPlain(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = (((255 * a) >> 8) + (((d >> 24) * (255 - a)) >> 8)) << 24;
    for (int shift : {16, 8, 0}) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// SDL's blend under a colour and alpha mod: the picture's channels times the mod's, its colours times its alpha,
// laid over what is left of the target's; every division rounds down.
inline std::uint32_t overTinted(std::uint32_t s, std::uint32_t d, SDL_Color t) {
    const std::uint32_t sa = (s >> 24) * t.a / 255;
    std::uint32_t out = (sa + (255 - sa) * (d >> 24) / 255) << 24;
    const std::pair<int, std::uint32_t> channels[] = {{16, t.r}, {8, t.g}, {0, t.b}};
    for (auto [shift, m] : channels) {
        std::uint32_t sc = ((s >> shift) & 0xFF) * m / 255;
        if (sa < 255) sc = sc * sa / 255;
        out |= (sc + (255 - sa) * ((d >> shift) & 0xFF) / 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// The same four pixels at a time, in 16-bit lanes, two pixels to a register: every product and sum stays below
// 65536, and x / 255 rounded down is (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255.
inline __m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied into all four of its lanes.
inline __m128i alphas(__m128i lanes) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
}

inline __m128i overPlainWide(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(255);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaCounted = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = alphas(s16);
        const __m128i picture = _mm_mullo_epi16(s16, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaCounted));
        const __m128i target = _mm_mullo_epi16(d16, _mm_sub_epi16(all, a));
        return _mm_add_epi16(_mm_srli_epi16(picture, 8), _mm_srli_epi16(target, 8));
    };
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(ALPHA)));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(ALPHA)));
    const __m128i between = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, between));
}

inline __m128i overTintedWide(__m128i s, __m128i d, __m128i tint) {
    const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(255);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaKept = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    auto half = [&](__m128i s16, __m128i d16) {
        s16 = divide255(_mm_mullo_epi16(s16, tint));
        const __m128i a = alphas(s16);
        // Colours times the alpha; the alpha itself times 255 / 255.
        s16 = divide255(_mm_mullo_epi16(s16, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaKept)));
        return _mm_add_epi16(s16, divide255(_mm_mullo_epi16(d16, _mm_sub_epi16(all, a))));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}
#endif

// Asks for the pixels [from, to) of a picture's row and of the target's row it goes to, to be read and written
// soon.
inline void askAhead(const std::uint32_t* in, const std::uint32_t* out, int from, int to) {
    if (from >= to) return;
    for (int k = from; k < to; k += 16) __builtin_prefetch(in + k), __builtin_prefetch(out + k, 1);
    __builtin_prefetch(in + to - 1), __builtin_prefetch(out + to - 1, 1);
}

// `n` pixels of a row of the picture over `n` of the target's.
template <bool PLAIN>
void blendRow(std::uint32_t* out, const std::uint32_t* in, int n, SDL_Color t) {
    // Eight pixels at a time where the CPU can; the rest of the row four at a time, then one.
    int i = 0;
    if (wide::available() && wide::allowed())
        i = PLAIN ? wide::blendPlainRow(out, in, n) : wide::blendTintedRow(out, in, n, t);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(ALPHA));
    const __m128i tint = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i a = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // see-through: nothing changes
        auto* at = reinterpret_cast<__m128i*>(out + i);
        if constexpr (PLAIN) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
                _mm_storeu_si128(at, s);  // opaque: it replaces what lies under
            } else {
                _mm_storeu_si128(at, overPlainWide(s, _mm_loadu_si128(at)));
            }
        } else {
            _mm_storeu_si128(at, overTintedWide(s, _mm_loadu_si128(at), tint));
        }
    }
#endif
    for (; i < n; ++i) {
        if ((in[i] & ALPHA) == 0) continue;
        out[i] = PLAIN ? overPlain(in[i], out[i]) : overTinted(in[i], out[i], t);
    }
}

}  // namespace

BlendSource BlendSource::of(SDL_Surface* surface, SDL_Rect part) {
    BlendSource out;
    SDL_Rect inside{};
    const SDL_Rect whole{0, 0, surface ? surface->w : 0, surface ? surface->h : 0};
    if (part.w > 8192 || part.h > 8192 || !SDL_IntersectRect(&part, &whole, &inside) || !SDL_RectEquals(&inside, &part))
        return out;
    // The part copied as it is (SDL converts another format) into our own pixels.
    out.pixels.assign(static_cast<std::size_t>(part.w) * part.h, 0);
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), part.w, part.h, 32, part.w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    const bool copied = copy && SDL_BlitSurface(surface, &part, copy, nullptr) == 0;
    SDL_SetSurfaceBlendMode(surface, mode);
    SDL_FreeSurface(copy);
    if (!copied) return BlendSource{};
    return taking(std::move(out.pixels), part.w, part.h);
}

BlendSource BlendSource::taking(std::vector<std::uint32_t> pixels, int w, int h) {
    BlendSource out;
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * h) return out;
    out.w = w, out.h = h;
    out.pixels = std::move(pixels);
    out.rows.assign(static_cast<std::size_t>(h), {});
    // Every row's alphas ANDed together (a loop the compiler makes wide): 255 only where all are.
    std::uint32_t all = ALPHA;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = &out.pixels[static_cast<std::size_t>(y) * w];
        int from = 0, to = w;
        while (from < w && (row[from] & ALPHA) == 0) ++from;
        while (to > from && (row[to - 1] & ALPHA) == 0) --to;
        if (to > from) out.rows[static_cast<std::size_t>(y)] = {from, to};
        // A row with a see-through end is not opaque; an inked one is read whole only while all before were.
        if (from > 0 || to < w) {
            all = 0;
        } else if (all == ALPHA) {
            std::uint32_t rowAll = ALPHA;
            for (int x = 0; x < w; ++x) rowAll &= row[x];
            all &= rowAll;
        }
    }
    out.opaque = (all & ALPHA) == ALPHA;
    return out;
}

void drawBlended(SDL_Surface* target, SDL_Rect clip, const BlendSource& source, int x, int y, SDL_Color tint) {
    if (!turnsOnto(target) || source.empty() || tint.a == 0) return;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect box{x, y, source.w, source.h};
    if (!SDL_IntersectRect(&box, &clip, &box) || !SDL_IntersectRect(&box, &whole, &box)) return;
    const bool plain = isPlain(tint);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    auto rowOf = [&](int ty, int from) {
        return reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + ty * target->pitch) + x + from;
    };
    for (int ty = box.y; ty < box.y + box.h; ++ty) {
        const int sy = ty - y;
        // A picture's rows lie a row of the picture apart and the target's a window's width apart: by the time
        // the place is drawn again both have long left the cache, and waiting on them row by row costs more
        // than the blend. The rows a few ahead are asked for now.
        if (ty + PREFETCH_ROWS < box.y + box.h) {
            const BlendSource::Ink ahead = source.rows[static_cast<std::size_t>(sy + PREFETCH_ROWS)];
            const int from = std::max(ahead.from, box.x - x), to = std::min(ahead.to, box.x + box.w - x);
            askAhead(source.pixels.data() + static_cast<std::size_t>(sy + PREFETCH_ROWS) * source.w,
                     rowOf(ty + PREFETCH_ROWS, 0), from, to);
        }
        const BlendSource::Ink ink = source.rows[static_cast<std::size_t>(sy)];
        const int from = std::max(ink.from, box.x - x), to = std::min(ink.to, box.x + box.w - x);
        if (from >= to) continue;
        const std::uint32_t* in = source.pixels.data() + static_cast<std::size_t>(sy) * source.w + from;
        std::uint32_t* out = rowOf(ty, from);
        if (plain && source.opaque) {
            std::memcpy(out, in, static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
        } else if (plain) {
            blendRow<true>(out, in, to - from, tint);
        } else {
            blendRow<false>(out, in, to - from, tint);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

CopySource CopySource::of(SDL_Surface* surface, SDL_Rect part, Uint32 format) {
    CopySource out;
    SDL_Rect inside{};
    const SDL_Rect whole{0, 0, surface ? surface->w : 0, surface ? surface->h : 0};
    if (part.w > 8192 || part.h > 8192 || !SDL_IntersectRect(&part, &whole, &inside) ||
        !SDL_RectEquals(&inside, &part) || surface->format->BytesPerPixel != 4 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return out;
    // The part seen as a surface of its own, converted as a texture for the target is (or copied when the
    // formats are the same).
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<char*>(surface->pixels) + part.y * surface->pitch + part.x * surface->format->BytesPerPixel, part.w,
        part.h, surface->format->BitsPerPixel, surface->pitch, surface->format->format);
    SDL_Surface* converted = nullptr;
    if (view) converted = view->format->format == format ? view : SDL_ConvertSurfaceFormat(view, format, 0);
    if (converted && converted->format->BytesPerPixel == 4) {
        out.pixels.resize(static_cast<std::size_t>(part.w) * part.h);
        for (int y = 0; y < part.h; ++y)
            std::memcpy(&out.pixels[static_cast<std::size_t>(y) * part.w],
                        static_cast<const char*>(converted->pixels) + y * converted->pitch,
                        static_cast<std::size_t>(part.w) * sizeof(std::uint32_t));
        out.w = part.w, out.h = part.h, out.format = format;
    }
    if (converted && converted != view) SDL_FreeSurface(converted);
    SDL_FreeSurface(view);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return out;
}

void drawCopied(SDL_Surface* target, SDL_Rect clip, const CopySource& source, int x, int y) {
    if (!turnsOnto(target) || source.empty() || target->format->format != source.format) return;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect box{x, y, source.w, source.h};
    if (!SDL_IntersectRect(&box, &clip, &box) || !SDL_IntersectRect(&box, &whole, &box)) return;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const int from = box.x - x, n = box.w;
    auto in = [&](int ty) { return source.pixels.data() + static_cast<std::size_t>(ty - y) * source.w + from; };
    auto out = [&](int ty) {
        return reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + ty * target->pitch) + box.x;
    };
    for (int ty = box.y; ty < box.y + box.h; ++ty) {
        if (ty + PREFETCH_ROWS < box.y + box.h) askAhead(in(ty + PREFETCH_ROWS), out(ty + PREFETCH_ROWS), 0, n);
        std::memcpy(out(ty), in(ty), static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void drawShaded(SDL_Surface* target, SDL_Rect clip, const BlendSource& source, SDL_Rect to, SDL_Color top,
                SDL_Color bottom) {
    if (!turnsOnto(target) || source.empty() || to.w <= 0 || to.h <= 0 || to.w > 16384 || to.h > 16384) return;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect box{};
    if (!SDL_IntersectRect(&to, &clip, &box) || !SDL_IntersectRect(&box, &whole, &box)) return;
    // The texel under the middle of pixel k of a side of n pixels showing m texels. SDL's triangles reach from
    // the first texel's corner to the last texel's (not to its far edge): at its own size a shaded picture shows
    // one texel of each side twice and not its last.
    const auto texel = [](int k, int m, int n) {
        return static_cast<int>(static_cast<std::int64_t>(m - 1) * (2 * k + 1) / (2 * static_cast<std::int64_t>(n)));
    };
    std::vector<int> columns(static_cast<std::size_t>(box.w));
    for (int k = 0; k < box.w; ++k) columns[static_cast<std::size_t>(k)] = texel(box.x - to.x + k, source.w, to.w);
    std::vector<std::uint32_t> gathered(static_cast<std::size_t>(box.w));
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int ty = box.y; ty < box.y + box.h; ++ty) {
        const int j = ty - to.y;
        // The share of the way down of the row's middle, in 2 * to.h parts.
        const std::int64_t down = 2 * j + 1, up = 2 * static_cast<std::int64_t>(to.h) - down;
        const auto mix = [&](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * up + b * down) / (up + down)); };
        const SDL_Color tint{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        const std::uint32_t* in = source.pixels.data() + static_cast<std::size_t>(texel(j, source.h, to.h)) * source.w;
        for (int k = 0; k < box.w; ++k)
            gathered[static_cast<std::size_t>(k)] = in[columns[static_cast<std::size_t>(k)]];
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + ty * target->pitch);
        blendRow<false>(out + box.x, gathered.data(), box.w, tint);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

namespace {

// A sector's two edges, for a pixel by its middle (u right of the sector's middle, v up). Less than half a turn
// clockwise of straight up: right of the middle, or straight above it. Less than half a turn short of the last
// edge: a negative cross product with that edge's direction. A sector of at most half a turn holds what is both,
// a wider one what is either.
//
// Along a row each of the two tests changes its answer at most once (u grows with the column, and rounding keeps
// that order), so the row's pixels inside are found by halving, at most two runs, instead of testing each one.
struct SectorEdges {
    float cx, cy, c, s;
    bool wide;
    explicit SectorEdges(const Sector& sector)
        : cx(sector.cx),
          cy(sector.cy),
          c(std::cos(sector.turns * 2 * std::numbers::pi_v<float>)),
          s(std::sin(sector.turns * 2 * std::numbers::pi_v<float>)),
          wide(sector.turns > 0.5f) {}
    float uOf(int x) const { return static_cast<float>(x) + 0.5f - cx; }
    float vOf(int y) const { return cy - (static_cast<float>(y) + 0.5f); }
    static bool firstHalf(float u, float v) { return u > 0 || (u == 0 && v > 0); }
    bool beforeEnd(float u, float v) const { return u * c < v * s; }

    // The first column of [from, to) at which `test` holds, for a test that, once it holds, holds to the row's end.
    template <class Test>
    static int firstHolding(int from, int to, Test&& test) {
        while (from < to) {
            const int mid = from + (to - from) / 2;
            if (test(mid)) {
                to = mid;
            } else {
                from = mid + 1;
            }
        }
        return from;
    }

    // The runs [from, to) of columns of row y (in target pixels) inside the sector, among [from, to): at most
    // three (the middle itself, where the fan's triangles meet, can stand alone), in no particular order.
    int runs(int y, int from, int to, std::array<std::pair<int, int>, 3>& out) const {
        const float v = vOf(y);
        // Right of the middle (or above it) from `half` on.
        const int half = firstHolding(from, to, [&](int x) { return firstHalf(uOf(x), v); });
        // Before the last edge: a test that falls as u grows (c > 0), rises (c < 0), or holds alike along the row.
        int endFrom = from, endTo = to;
        if (c > 0) {
            endTo = firstHolding(from, to, [&](int x) { return !beforeEnd(uOf(x), v); });
        } else if (c < 0) {
            endFrom = firstHolding(from, to, [&](int x) { return beforeEnd(uOf(x), v); });
        } else if (!beforeEnd(0, v)) {
            endFrom = endTo = from;
        }
        int n = 0;
        auto add = [&](int a, int b) {
            if (a < b) out[static_cast<std::size_t>(n++)] = {a, b};
        };
        if (!wide) {
            add(std::max(half, endFrom), std::min(to, endTo));
        } else if (half >= to) {
            add(endFrom, endTo);
        } else if (endFrom >= endTo) {
            add(half, to);
        } else if (std::max(half, endFrom) <= std::min(to, endTo)) {
            add(std::min(half, endFrom), to);  // overlapping or touching: one run (both reach no further than `to`)
        } else {
            add(endFrom, endTo);
            add(half, to);
        }
        // The middle itself is inside whatever the edges say.
        if (v == 0) {
            const int m = firstHolding(from, to, [&](int x) { return uOf(x) >= 0; });
            if (m < to && uOf(m) == 0) {
                bool covered = false;
                for (int k = 0; k < n; ++k)
                    covered = covered || (out[static_cast<std::size_t>(k)].first <= m &&
                                          m < out[static_cast<std::size_t>(k)].second);
                if (!covered) add(m, m + 1);
            }
        }
        return n;
    }
};

}  // namespace

void drawBlendedSector(SDL_Surface* target, SDL_Rect clip, const BlendSource& source, int x, int y,
                       const Sector& sector) {
    if (sector.turns >= 1) return drawBlended(target, clip, source, x, y, {255, 255, 255, 255});
    if (!turnsOnto(target) || source.empty() || sector.turns <= 0) return;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect box{x, y, source.w, source.h};
    if (!SDL_IntersectRect(&box, &clip, &box) || !SDL_IntersectRect(&box, &whole, &box)) return;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const SDL_Color plain{255, 255, 255, 255};
    const SectorEdges edges(sector);
    for (int ty = box.y; ty < box.y + box.h; ++ty) {
        const int sy = ty - y;
        const BlendSource::Ink ink = source.rows[static_cast<std::size_t>(sy)];
        const int from = std::max(ink.from, box.x - x), to = std::min(ink.to, box.x + box.w - x);
        const std::uint32_t* in = source.pixels.data() + static_cast<std::size_t>(sy) * source.w;
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + ty * target->pitch) + x;
        if (from >= to) continue;
        std::array<std::pair<int, int>, 3> runs;
        const int n = edges.runs(ty, x + from, x + to, runs);
        for (int k = 0; k < n; ++k) {
            const int a = runs[static_cast<std::size_t>(k)].first - x, b = runs[static_cast<std::size_t>(k)].second - x;
            blendRow<true>(out + a, in + a, b - a, plain);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void blendRun(std::uint32_t* out, const std::uint32_t* in, int n, SDL_Color tint) {
    if (tint.a == 0 || n <= 0) return;
    if (isPlain(tint)) {
        blendRow<true>(out, in, n, tint);
    } else {
        blendRow<false>(out, in, n, tint);
    }
}

std::uint32_t blendedPixel(std::uint32_t pixel, SDL_Color tint, std::uint32_t under) {
    if (tint.a == 0 || (pixel & ALPHA) == 0) return under;
    return isPlain(tint) ? overPlain(pixel, under) : overTinted(pixel, under, tint);
}

}  // namespace engine
