#include "engine/backend/sdl/SoftTurn.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/backend/sdl/SoftBlendWide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace engine {

namespace {

constexpr double PI = 3.14159265358979323846;

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Two pixels mixed, `f` of 256 parts the second's: both byte pairs (blue and red, green and alpha) at once.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Each byte pair times m / 255, rounded.
inline std::uint32_t scalePairs(std::uint32_t pairs, std::uint32_t m) {
    std::uint32_t t = pairs * m + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The steps t along a row where start + t * step lies in [0, limit), for each row's start: narrows [from, to) to
// them, give or take one step. A multiply by the reciprocal, made once a picture, is far within that step.
struct Span {
    std::int64_t step, limit;
    double perStep;
    Span(std::int64_t step, std::int64_t limit)
        : step(step), limit(limit), perStep(step == 0 ? 0 : 1 / static_cast<double>(step)) {}
    void narrow(std::int64_t start, int& from, int& to) const {
        if (step == 0) {
            if (start < 0 || start >= limit) to = from;
            return;
        }
        double a = -static_cast<double>(start) * perStep;
        double b = static_cast<double>(limit - start) * perStep;
        if (step < 0) std::swap(a, b);
        from = std::max(from, static_cast<int>(std::clamp(std::floor(a) - 1, -1.0, 1e9)));
        to = std::min(to, static_cast<int>(std::clamp(std::ceil(b) + 1, -1.0, 1e9)));
    }
};

// The premultiplied tint: each colour channel carries the alpha's share too.
struct Tint {
    std::uint32_t a, r, g, b;
    bool plain;
    explicit Tint(SDL_Color t)
        : a(t.a),
          r(div255(t.r * a)),
          g(div255(t.g * a)),
          b(div255(t.b * a)),
          plain(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255) {}
};

// `under` with a premultiplied pixel laid over it.
inline std::uint32_t layOver(std::uint32_t px, std::uint32_t under) {
    const std::uint32_t sa = px >> 24;
    if (sa == 255) return px;
    if (px == 0) return under;
    const std::uint32_t keep = 255 - sa;
    return px + (scalePairs(under & 0x00FF00FFu, keep) | (scalePairs((under >> 8) & 0x00FF00FFu, keep) << 8));
}

// `under` with the picture's sample at texel `p` (fractions fx, fy of 256 towards the next column and row)
// blended over it: the four texels mixed along the rows, then between them, tinted, and laid over.
template <bool PLAIN>
inline std::uint32_t blendSample(const std::uint32_t* p, int stride, std::uint32_t fx, std::uint32_t fy,
                                 const Tint& tint, std::uint32_t under) {
    const std::uint32_t p00 = p[0], p01 = p[1], p10 = p[stride], p11 = p[stride + 1];
    if ((p00 | p01 | p10 | p11) == 0) return under;
    std::uint32_t px = mix(mix(p00, p01, fx), mix(p10, p11, fx), fy);
    if constexpr (!PLAIN) {
        const std::uint32_t a = div255((px >> 24) * tint.a), r = div255(((px >> 16) & 0xFF) * tint.r);
        const std::uint32_t g = div255(((px >> 8) & 0xFF) * tint.g), b = div255((px & 0xFF) * tint.b);
        px = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return layOver(px, under);
}

#if defined(__SSE2__)
// x / 255, rounded, in each 16-bit lane, for x up to 255 * 255.
inline __m128i div255Lanes(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The same with the four channels side by side in 16-bit lanes: the two texels of a row are one 8-byte load, and
// every sum stays below 65536, so each lane rounds exactly as blendSample does. No branch on the sample: a
// see-through one leaves `under` as it is (nothing over it, all of it kept) and an opaque one replaces it (none
// of it kept), as blendSample's short cuts do.
template <bool PLAIN>
inline __m128i sampleWide(const std::uint32_t* p, int stride, std::uint32_t fx, std::uint32_t fy, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i quad = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)));
    const auto weights = [](std::uint32_t f) {
        return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - f)), _mm_set1_epi16(static_cast<short>(f)));
    };
    const __m128i wx = weights(fx);
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(quad, zero), wx);     // p00 (256 - fx), p01 fx
    const __m128i bottom = _mm_mullo_epi16(_mm_unpackhi_epi8(quad, zero), wx);  // p10 (256 - fx), p11 fx
    const __m128i rows =
        _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom)), 8);
    const __m128i across = _mm_mullo_epi16(rows, weights(fy));
    __m128i px = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
    if constexpr (!PLAIN) px = div255Lanes(_mm_mullo_epi16(px, tint));
    return px;
}

template <bool PLAIN>
inline void blendSampleWide(const std::uint32_t* p, int stride, std::uint32_t fx, std::uint32_t fy, __m128i tint,
                            std::uint32_t* out) {
    const __m128i zero = _mm_setzero_si128(), px = sampleWide<PLAIN>(p, stride, fx, fy, tint);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)));
    const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero);
    const __m128i kept = div255Lanes(_mm_mullo_epi16(under, keep));
    *out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(px, kept), zero)));
}

// The sample itself, as blendSampleWide leaves it over a see-through pixel (of which it keeps nothing).
template <bool PLAIN>
inline std::uint32_t sampledWide(const std::uint32_t* p, int stride, std::uint32_t fx, std::uint32_t fy, __m128i tint) {
    const __m128i px = sampleWide<PLAIN>(p, stride, fx, fy, tint);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(px, _mm_setzero_si128())));
}

// Four neighbouring pixels of a row at once, each 32-bit lane one pixel, its channels as two 16-bit pairs (blue
// and red, green and alpha), as blendSample's byte-pair arithmetic has them: every lane floors and rounds as it
// does, so each pixel comes out the same. Pixel k samples at `texels + at[k]`, lane k of `us` and `vs` is its
// place in 16.16 fixed point.
struct Quad {
    __m128i rb, ag;
};

inline Quad pairsOf(__m128i pixels) {
    return {_mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF)), _mm_srli_epi16(pixels, 8)};
}

// a (256 - f) + b f, floored to 256ths, lane by lane (each product and sum below 65536).
inline __m128i mixLanes(__m128i a, __m128i b, __m128i g, __m128i f) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
}

inline Quad mixQuads(Quad a, Quad b, __m128i g, __m128i f) {
    return {mixLanes(a.rb, b.rb, g, f), mixLanes(a.ag, b.ag, g, f)};
}

// Pixel k's fraction (bits 8 to 15 of its 16.16 coordinate) in both 16-bit halves of lane k, and 256 less it.
inline void fractions(__m128i coords, __m128i& f, __m128i& g) {
    const __m128i frac = _mm_and_si128(_mm_srli_epi32(coords, 8), _mm_set1_epi32(0xFF));
    f = _mm_or_si128(frac, _mm_slli_epi32(frac, 16));
    g = _mm_sub_epi16(_mm_set1_epi16(256), f);
}

// Four premultiplied pixels laid over the four at `out`, each as layOver does it (where one of them is see-through,
// its pixel is left as it was).
inline void layOverFour(Quad px, std::uint32_t* out) {
    // The pixel's alpha is the upper half of each lane of `ag`.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(px.ag, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const Quad under = pairsOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out)));
    const __m128i rb = _mm_add_epi16(px.rb, div255Lanes(_mm_mullo_epi16(under.rb, keep)));
    const __m128i ag = _mm_add_epi16(px.ag, div255Lanes(_mm_mullo_epi16(under.ag, keep)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(rb, _mm_slli_epi16(ag, 8)));
}

// The four pixels themselves, as layOverFour leaves them over see-through ones (of which it keeps nothing).
inline void storeFour(Quad px, std::uint32_t* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(px.rb, _mm_slli_epi16(px.ag, 8)));
}

// The low 32 bits of start + k step for k from 0 to 3. Only the fractions are read from these lanes (and, on the
// picture, their whole texels), and the low 32 bits of a sum hold its fraction exactly.
inline __m128i fourLanes(std::int64_t start, std::int64_t step) {
    const auto s = static_cast<std::uint32_t>(start), d = static_cast<std::uint32_t>(step);
    return _mm_setr_epi32(static_cast<int>(s), static_cast<int>(s + d), static_cast<int>(s + 2 * d),
                          static_cast<int>(s + 3 * d));
}

template <bool PLAIN>
inline Quad sampleFour(const std::uint32_t* texels, const std::int32_t at[4], int stride, __m128i us, __m128i vs,
                       __m128i tintRB, __m128i tintAG) {
    const auto load = [&](int k, int row) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + at[k] + row));
    };
    // Each pixel's two texels of a row as one 8-byte load, then the four pixels' left texels in one register and
    // their right texels in another.
    const auto split = [&](int row, __m128i& left, __m128i& right) {
        const __m128i t01 = _mm_unpacklo_epi32(load(0, row), load(1, row));
        const __m128i t23 = _mm_unpacklo_epi32(load(2, row), load(3, row));
        left = _mm_unpacklo_epi64(t01, t23);
        right = _mm_unpackhi_epi64(t01, t23);
    };
    __m128i p00, p01, p10, p11, fx, gx, fy, gy;
    split(0, p00, p01);
    split(stride, p10, p11);
    fractions(us, fx, gx);
    fractions(vs, fy, gy);
    Quad px =
        mixQuads(mixQuads(pairsOf(p00), pairsOf(p01), gx, fx), mixQuads(pairsOf(p10), pairsOf(p11), gx, fx), gy, fy);
    if constexpr (!PLAIN) {
        px.rb = div255Lanes(_mm_mullo_epi16(px.rb, tintRB));
        px.ag = div255Lanes(_mm_mullo_epi16(px.ag, tintAG));
    }
    return px;
}
#endif

// What each pixel of a row needs: the picture, its ink map, the steps along the row and the tint.
struct Run {
    const std::uint32_t* texels;
    int stride;
    const std::uint8_t* inked;
    int blocksWide;
    std::int64_t du, dv;
    Tint tint;
    bool eight;                   // groups of eight (eightWide, asked once a picture)
    std::int64_t duDown, dvDown;  // the steps ROWS_AHEAD rows down
};

// How far ahead the texels are asked for while a group is blended: a turned row crosses the kept copy's lines
// askew, which the processor's own prefetching does not follow, and a picture shown 20 times a second among others
// is rarely in the nearest caches when it is drawn. Four-pixel rows ask for one pixel's, AHEAD pixels on; rows of
// eight for each pixel's, ROWS_AHEAD rows down (where the row after next samples): a row takes long enough to hide
// a read from memory, which sixteen pixels do not, and the eight of a group may lie on as many as a dozen lines.
// (Measured from memory on a Zen 3, rays of 206 px: ~250 us with one pixel's sixteen on, ~185 us with these.)
constexpr int AHEAD = 16;
constexpr int ROWS_AHEAD = 2;

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define FERRO_TURN_EIGHT 1
#define AVX2 __attribute__((target("avx2"), always_inline)) inline

// sampleFour's arithmetic on eight pixels, lane for lane: each 32-bit lane one pixel, its channels as two 16-bit
// pairs, every product and sum the same, so each pixel comes out as the four-pixel row makes it.
struct Eight {
    __m256i rb, ag;
};

AVX2 Eight pairsOfEight(__m256i pixels) {
    return {_mm256_and_si256(pixels, _mm256_set1_epi32(0x00FF00FF)), _mm256_srli_epi16(pixels, 8)};
}

AVX2 __m256i mixEightLanes(__m256i a, __m256i b, __m256i g, __m256i f) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, g), _mm256_mullo_epi16(b, f)), 8);
}

AVX2 Eight mixEights(Eight a, Eight b, __m256i g, __m256i f) {
    return {mixEightLanes(a.rb, b.rb, g, f), mixEightLanes(a.ag, b.ag, g, f)};
}

AVX2 void fractionsEight(__m256i coords, __m256i& f, __m256i& g) {
    const __m256i frac = _mm256_and_si256(_mm256_srli_epi32(coords, 8), _mm256_set1_epi32(0xFF));
    f = _mm256_or_si256(frac, _mm256_slli_epi32(frac, 16));
    g = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
}

AVX2 __m256i div255Eight(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// The eight pixels' left and right texels of a row (`row` texels on from each place): each pixel's two as one
// 8-byte read, pixels 0, 1, 4 and 5 in one register and 2, 3, 6 and 7 in the other, so that picking the even and
// the odd texels of the two puts the pixels in their order. (On a Zen 3, sixteen such reads feed a row faster
// than four gathers of the pairs, and twice as fast where the picture is not in the nearest caches.)
AVX2 void splitEight(const std::uint32_t* texels, const std::int32_t at[8], int row, __m256i& left, __m256i& right) {
    const auto two = [&](int k, int j) {
        const __m128d low = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + at[k] + row)));
        return _mm_castpd_ps(_mm_loadh_pd(low, reinterpret_cast<const double*>(texels + at[j] + row)));
    };
    const __m256 a = _mm256_set_m128(two(4, 5), two(0, 1)), b = _mm256_set_m128(two(6, 7), two(2, 3));
    left = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    right = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

// The eight pixels' untinted samples: each one's four texels (at `texels + at[k]` and a row down) mixed along the
// rows, then between them, by the fractions of its place in `us` and `vs`.
AVX2 Eight sampleEight(const std::uint32_t* texels, const std::int32_t at[8], int stride, __m256i us, __m256i vs) {
    __m256i p00, p01, p10, p11, fx, gx, fy, gy;
    splitEight(texels, at, 0, p00, p01);
    splitEight(texels, at, stride, p10, p11);
    fractionsEight(us, fx, gx);
    fractionsEight(vs, fy, gy);
    return mixEights(mixEights(pairsOfEight(p00), pairsOfEight(p01), gx, fx),
                     mixEights(pairsOfEight(p10), pairsOfEight(p11), gx, fx), gy, fy);
}

// Eight premultiplied pixels laid over the eight at `out`, as layOverFour lays four.
AVX2 void layOverEightPixels(Eight px, std::uint32_t* out) {
    const __m256i alpha =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px.ag, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    auto* at = reinterpret_cast<__m256i*>(out);
    const Eight under = pairsOfEight(_mm256_loadu_si256(at));
    const __m256i rb = _mm256_add_epi16(px.rb, div255Eight(_mm256_mullo_epi16(under.rb, keep)));
    const __m256i ag = _mm256_add_epi16(px.ag, div255Eight(_mm256_mullo_epi16(under.ag, keep)));
    _mm256_storeu_si256(at, _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8)));
}

// The low 32 bits of start + k step for k from 0 to 7 (as the four-pixel row's lanes: only their fractions and,
// on the picture, their whole texels are read).
AVX2 __m256i eightLanes(std::int64_t start, std::int64_t step) {
    const auto s = static_cast<std::uint32_t>(start), d = static_cast<std::uint32_t>(step);
    return _mm256_add_epi32(
        _mm256_set1_epi32(static_cast<int>(s)),
        _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(d)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// Eight pixels' texels ROWS_AHEAD rows down (their samples `us`, `vs` and the steps there) asked for, both of
// each one's rows: every second pixel's, as the samples of a group step less than a texel and a third each way
// and each odd one's texels lie on its neighbours' lines but where it crosses into the next line. Half the asks
// leave the load ports to the samples' own reads: the tilted roulette wheel's steady spin in a window took 4.3-4.7%
// of a core on average instead of 4.6-4.9% (sets of five rounds); fewer asks (pixels 0, 3 and 7) let texels come
// from memory again (5.4%), as do asks into the second-level cache (6.2%). Only hints, never reads: a place below
// may lie off the picture.
AVX2 void askRowsAhead(const Run& run, __m256i us, __m256i vs, __m256i duDown, __m256i dvDown) {
    if (run.dv == 0) {
        // An upright picture's row samples two texel rows: the first and the last sample's texels span the lines
        // of all eight (less than nine texels, a line or two) on each.
        for (const int lane : {0, 7}) {
            const auto u = static_cast<std::uint32_t>(lane ? _mm256_extract_epi32(us, 7) : _mm256_cvtsi256_si32(us)) +
                           static_cast<std::uint32_t>(run.duDown);
            const auto v = static_cast<std::uint32_t>(lane ? _mm256_extract_epi32(vs, 7) : _mm256_cvtsi256_si32(vs)) +
                           static_cast<std::uint32_t>(run.dvDown);
            const std::uintptr_t place = (v >> 16) * static_cast<std::uintptr_t>(run.stride) + (u >> 16);
            const auto address = reinterpret_cast<std::uintptr_t>(run.texels) + place * 4;
            _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(address + static_cast<std::uintptr_t>(run.stride) * 4),
                         _MM_HINT_T0);
        }
        return;
    }
    const __m256i upper = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i texelRows = _mm256_set1_epi32(1 | run.stride << 16);
    alignas(32) std::int32_t ahead[8];
    const __m256i wholeAhead = _mm256_or_si256(_mm256_srli_epi32(_mm256_add_epi32(us, duDown), 16),
                                               _mm256_and_si256(_mm256_add_epi32(vs, dvDown), upper));
    _mm256_store_si256(reinterpret_cast<__m256i*>(ahead), _mm256_madd_epi16(wholeAhead, texelRows));
    for (int k = 0; k < 8; k += 2) {
        const auto address = reinterpret_cast<std::uintptr_t>(run.texels) + static_cast<std::uintptr_t>(ahead[k]) * 4;
        _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(address + static_cast<std::uintptr_t>(run.stride) * 4), _MM_HINT_T0);
    }
}

// The leading groups of eight of a run's `n` samples from (u, v), each laid over its pixel or stored as it is (see
// turnRun); returns how many it did.
template <bool PLAIN, bool OVER>
__attribute__((target("avx2"))) int turnEight(const Run& run, std::uint32_t* out, int n, std::int64_t u,
                                              std::int64_t v) {
    if (n < 8) return 0;
    constexpr int TO_BLOCK = 16 + TurnSource::BLOCK_SHIFT;
    const int stride = run.stride;
    const Tint& t = run.tint;
    const __m256i tintRB = _mm256_set1_epi32(static_cast<int>(t.b | t.r << 16));
    const __m256i tintAG = _mm256_set1_epi32(static_cast<int>(t.g | t.a << 16));
    __m256i us = eightLanes(u, run.du), vs = eightLanes(v, run.dv);
    const __m256i du8 = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(8 * run.du)));
    const __m256i dv8 = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(8 * run.dv)));
    const __m256i upper = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i texelRows = _mm256_set1_epi32(1 | stride << 16);
    const __m256i blockRows = _mm256_set1_epi32(1 | run.blocksWide << 16);
    const __m256i duDown = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(run.duDown)));
    const __m256i dvDown = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(run.dvDown)));
    alignas(32) std::int32_t at[8], block[8];
    // Eight samples that step less than 8/7 of a texel each way span less than a block each way: their blocks lie
    // among the (at most) four that the first and the last sample's columns and rows of blocks make, four looks in
    // place of eight.
    const bool fourLooks =
        std::abs(run.du) * 7 < (TurnSource::BLOCK << 16) && std::abs(run.dv) * 7 < (TurnSource::BLOCK << 16);
    const std::uint8_t* inked = run.inked;
    const auto blocksWide = static_cast<std::uint32_t>(run.blocksWide);
    int i = 0;
    for (; i + 8 <= n; i += 8, us = _mm256_add_epi32(us, du8), vs = _mm256_add_epi32(vs, dv8)) {
        bool none;
        if (fourLooks) {
            const auto c0 = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(us)) >> TO_BLOCK;
            const auto c7 = static_cast<std::uint32_t>(_mm256_extract_epi32(us, 7)) >> TO_BLOCK;
            const std::uint32_t r0 = (static_cast<std::uint32_t>(_mm256_cvtsi256_si32(vs)) >> TO_BLOCK) * blocksWide;
            const std::uint32_t r7 = (static_cast<std::uint32_t>(_mm256_extract_epi32(vs, 7)) >> TO_BLOCK) * blocksWide;
            none = !(inked[r0 + c0] | inked[r0 + c7] | inked[r7 + c0] | inked[r7 + c7]);
        } else {
            const __m256i blocks =
                _mm256_or_si256(_mm256_srli_epi32(us, TO_BLOCK),
                                _mm256_and_si256(_mm256_srli_epi32(vs, TurnSource::BLOCK_SHIFT), upper));
            _mm256_store_si256(reinterpret_cast<__m256i*>(block), _mm256_madd_epi16(blocks, blockRows));
            none = !(inked[block[0]] | inked[block[1]] | inked[block[2]] | inked[block[3]] | inked[block[4]] |
                     inked[block[5]] | inked[block[6]] | inked[block[7]]);
        }
        if (none) {
            if constexpr (!OVER) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_setzero_si256());
            continue;
        }
        const __m256i whole = _mm256_or_si256(_mm256_srli_epi32(us, 16), _mm256_and_si256(vs, upper));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_madd_epi16(whole, texelRows));
        askRowsAhead(run, us, vs, duDown, dvDown);
        Eight px = sampleEight(run.texels, at, stride, us, vs);
        if constexpr (!PLAIN) {
            px.rb = div255Eight(_mm256_mullo_epi16(px.rb, tintRB));
            px.ag = div255Eight(_mm256_mullo_epi16(px.ag, tintAG));
        }
        if constexpr (OVER) {
            layOverEightPixels(px, out + i);
        } else {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                                _mm256_or_si256(px.rb, _mm256_slli_epi16(px.ag, 8)));
        }
    }
    return i;
}

// The leading groups of eight of a run's `n` samples from (u, v), untinted, that all mix opaque texels only (see
// turnCore): each replaces its pixel, as layOverEightPixels would leave it. Returns how many it did.
__attribute__((target("avx2"))) int coreEight(const Run& run, std::uint32_t* out, int n, std::int64_t u,
                                              std::int64_t v) {
    const int stride = run.stride;
    __m256i us = eightLanes(u, run.du), vs = eightLanes(v, run.dv);
    const __m256i du8 = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(8 * run.du)));
    const __m256i dv8 = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(8 * run.dv)));
    const __m256i upper = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i texelRows = _mm256_set1_epi32(1 | stride << 16);
    const __m256i duDown = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(run.duDown)));
    const __m256i dvDown = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(run.dvDown)));
    alignas(32) std::int32_t at[8];
    int i = 0;
    for (; i + 8 <= n; i += 8, us = _mm256_add_epi32(us, du8), vs = _mm256_add_epi32(vs, dv8)) {
        const __m256i whole = _mm256_or_si256(_mm256_srli_epi32(us, 16), _mm256_and_si256(vs, upper));
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_madd_epi16(whole, texelRows));
        // A wheel's texels are rarely in the nearest caches between two frames.
        askRowsAhead(run, us, vs, duDown, dvDown);
        const Eight px = sampleEight(run.texels, at, stride, us, vs);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(px.rb, _mm256_slli_epi16(px.ag, 8)));
    }
    return i;
}

// A row's `n` pixels from (u, v), untinted, whose columns [a, b) lie inside the picture's opaque core, all in
// groups of eight (`a` and `n - b` are multiples of eight, `b - a` at least eight): the rims' samples laid over
// their pixels, the core's replacing theirs, its last group ending at `b` (where it overlaps the one before, the
// pixels are written twice alike: a core pixel is its sample alone). A wheel's rims are a group or two each side,
// which a run of their own (turnRun, set up for four at a time and one by one) costs several times over.
__attribute__((target("avx2"))) void rowEight(const Run& run, std::uint32_t* out, int n, std::int64_t u, std::int64_t v,
                                              int a, int b) {
    turnEight<true, true>(run, out, a, u, v);
    if (a + coreEight(run, out + a, b - a, u + a * run.du, v + a * run.dv) < b)
        coreEight(run, out + b - 8, 8, u + (b - 8) * run.du, v + (b - 8) * run.dv);
    turnEight<true, true>(run, out + b, n - b, u + b * run.du, v + b * run.dv);
}

// The leading groups of eight of `n` premultiplied pixels laid over `out` where the CPU has AVX2 (asked once):
// layOverFour's arithmetic lane for lane, so that each pixel comes out the same. Returns how many it did.
__attribute__((target("avx2"))) int layOverEight(const std::uint32_t* in, std::uint32_t* out, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        if (_mm256_testz_si256(px, px)) continue;  // see-through: it leaves the pixels as they are
        layOverEightPixels(pairsOfEight(px), out + i);
    }
    return i;
}
#undef AVX2
#endif

// Whether rows go eight pixels at a time.
bool eightWide() {
#if defined(FERRO_TURN_EIGHT)
    return wide::available() && wide::allowed();
#else
    return false;
#endif
}

// `n` target pixels, every one on the picture, from sample point (u, v): each sample laid over the pixel (OVER),
// or stored as it is, as it would be laid over a see-through one (a copy's pixels, which need not be cleared
// first). Four at a time where any of the four samples lies in an inked block (a see-through sample leaves its
// pixel as it was, so the others may go along), eight at a time where the CPU has AVX2, the last few one by one.
template <bool PLAIN, bool OVER>
void turnRun(const Run& run, std::uint32_t* out, int n, std::int64_t u, std::int64_t v) {
    const int stride = run.stride;
    constexpr int TO_BLOCK = 16 + TurnSource::BLOCK_SHIFT;
    const auto inkedAt = [&](std::int64_t su, std::int64_t sv) {
        return run.inked[(sv >> TO_BLOCK) * run.blocksWide + (su >> TO_BLOCK)];
    };
    const auto texel = [&](std::int64_t su, std::int64_t sv) { return run.texels + (sv >> 16) * stride + (su >> 16); };
    int i = 0;
#if defined(FERRO_TURN_EIGHT)
    if (run.eight) i = turnEight<PLAIN, OVER>(run, out, n, u, v);
    u += i * run.du, v += i * run.dv;
#endif
#if defined(__SSE2__)
    const Tint& t = run.tint;
    const __m128i tint = _mm_setr_epi16(static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r),
                                        static_cast<short>(t.a), 0, 0, 0, 0);
    const __m128i tintRB = _mm_set1_epi32(static_cast<int>(t.b | t.r << 16));
    const __m128i tintAG = _mm_set1_epi32(static_cast<int>(t.g | t.a << 16));
    __m128i us = fourLanes(u, run.du), vs = fourLanes(v, run.dv);
    const __m128i du4 = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(4 * run.du)));
    const __m128i dv4 = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(4 * run.dv)));
    // Whole texels and blocks as (column, row) pairs of 16-bit halves, which one multiply-add turns into places
    // in the framed pixels and in the ink map (a sample on the picture has both below 8194, and so does a row).
    const __m128i upper = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i texelRows = _mm_set1_epi32(1 | stride << 16), blockRows = _mm_set1_epi32(1 | run.blocksWide << 16);
    alignas(16) std::int32_t at[4], block[4];
    const __m128i duAhead = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(AHEAD * run.du)));
    const __m128i dvAhead = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(AHEAD * run.dv)));
    const int groups = i;
    for (; i + 4 <= n; i += 4, us = _mm_add_epi32(us, du4), vs = _mm_add_epi32(vs, dv4)) {
        const __m128i blocks = _mm_or_si128(_mm_srli_epi32(us, TO_BLOCK),
                                            _mm_and_si128(_mm_srli_epi32(vs, TurnSource::BLOCK_SHIFT), upper));
        _mm_store_si128(reinterpret_cast<__m128i*>(block), _mm_madd_epi16(blocks, blockRows));
        if (!(run.inked[block[0]] | run.inked[block[1]] | run.inked[block[2]] | run.inked[block[3]])) {
            if constexpr (!OVER) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_setzero_si128());
            continue;
        }
        const __m128i whole = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, upper));
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(whole, texelRows));
        // Only a hint, never a read: the place ahead may lie past the run.
        const int ahead =
            _mm_cvtsi128_si32(_mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(_mm_add_epi32(us, duAhead), 16),
                                                          _mm_and_si128(_mm_add_epi32(vs, dvAhead), upper)),
                                             texelRows));
        const auto address = reinterpret_cast<std::uintptr_t>(run.texels) + static_cast<std::uintptr_t>(ahead) * 4;
        _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(address + static_cast<std::uintptr_t>(stride) * 4), _MM_HINT_T0);
        const Quad px = sampleFour<PLAIN>(run.texels, at, stride, us, vs, tintRB, tintAG);
        if constexpr (OVER) {
            layOverFour(px, out + i);
        } else {
            storeFour(px, out + i);
        }
    }
    u += (i - groups) * run.du, v += (i - groups) * run.dv;
#endif
    for (; i < n; ++i, u += run.du, v += run.dv) {
        if (!inkedAt(u, v)) {
            if constexpr (!OVER) out[i] = 0;
            continue;
        }
        const std::uint32_t* p = texel(u, v);
        const auto fx = static_cast<std::uint32_t>((u >> 8) & 0xFF), fy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
#if defined(__SSE2__)
        if constexpr (OVER) {
            blendSampleWide<PLAIN>(p, stride, fx, fy, tint, out + i);
        } else {
            out[i] = sampledWide<PLAIN>(p, stride, fx, fy, tint);
        }
#else
        out[i] = blendSample<PLAIN>(p, stride, fx, fy, run.tint, OVER ? out[i] : 0);
#endif
    }
}

// `n` target pixels from sample point (u, v), untinted, every one of whose samples mixes opaque texels only (the
// inside of a wheel): each sample is opaque and replaces its pixel, the very pixel turnRun<true, true> leaves
// there, without its look in the ink map, its reads ahead or the blend with what lay beneath.
void turnCore(const Run& run, std::uint32_t* out, int n, std::int64_t u, std::int64_t v) {
    int i = 0;
#if defined(FERRO_TURN_EIGHT)
    if (run.eight) i = coreEight(run, out, n, u, v);
    u += i * run.du, v += i * run.dv;
#endif
    const int stride = run.stride;
#if defined(__SSE2__)
    const __m128i none = _mm_setzero_si128();
    __m128i us = fourLanes(u, run.du), vs = fourLanes(v, run.dv);
    const __m128i du4 = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(4 * run.du)));
    const __m128i dv4 = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(4 * run.dv)));
    const __m128i upper = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i texelRows = _mm_set1_epi32(1 | stride << 16);
    alignas(16) std::int32_t at[4];
    const int groups = i;
    for (; i + 4 <= n; i += 4, us = _mm_add_epi32(us, du4), vs = _mm_add_epi32(vs, dv4)) {
        const __m128i whole = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, upper));
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(whole, texelRows));
        storeFour(sampleFour<true>(run.texels, at, stride, us, vs, none, none), out + i);
    }
    u += (i - groups) * run.du, v += (i - groups) * run.dv;
#endif
    for (; i < n; ++i, u += run.du, v += run.dv) {
        const std::uint32_t* p = run.texels + (v >> 16) * stride + (u >> 16);
        const auto fx = static_cast<std::uint32_t>((u >> 8) & 0xFF), fy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
#if defined(__SSE2__)
        out[i] = sampledWide<true>(p, stride, fx, fy, _mm_setzero_si128());
#else
        out[i] = blendSample<true>(p, stride, fx, fy, run.tint, 0);
#endif
    }
}

// The columns x (from 0) of a row whose samples u + x du, v + x dv (16.16) lie within `radius` framed texels of
// the middle of the picture's texels, (w + 1) / 2 and (h + 1) / 2: [lo, hi] as reals; false when there are none.
// A quadratic in x.
bool withinRadius(const TurnSource& source, double radius, std::int64_t u, std::int64_t v, std::int64_t du,
                  std::int64_t dv, double& lo, double& hi) {
    constexpr double ONE = 65536;
    const double a = (static_cast<double>(du) * du + static_cast<double>(dv) * dv) / (ONE * ONE);
    if (radius <= 0 || !(a > 0)) return false;
    const double pu = u / ONE - (source.w + 1) / 2.0, pv = v / ONE - (source.h + 1) / 2.0;
    const double b = (pu * du + pv * dv) / ONE, c = pu * pu + pv * pv - radius * radius;
    const double d = b * b - a * c;
    if (d < 0) return false;
    const double root = std::sqrt(d);
    lo = (-b - root) / a, hi = (-b + root) / a;
    return true;
}

// Whole columns inside [lo, hi], narrowed by a hundredth of a pixel for the rounding of fixed-point steps.
int firstInside(double lo) {
    return static_cast<int>(std::clamp(std::ceil(lo + 0.01), -1e9, 1e9));
}
int pastInside(double hi) {
    return static_cast<int>(std::clamp(std::floor(hi - 0.01), -1e9, 1e9)) + 1;
}

// How far from the middle a sample mixes opaque texels only: each of its four lies within a texel's diagonal of it.
double coreRadius(const TurnSource& source) {
    return source.opaqueRadius - 1.5;
}

}  // namespace

TurnSource TurnSource::of(SDL_Surface* surface, SDL_Rect part) {
    TurnSource out;
    if (!surface || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > surface->w ||
        part.y + part.h > surface->h || part.w > 8192 || part.h > 8192)
        return out;
    SDL_Surface* in = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!in) return out;
    out.w = part.w, out.h = part.h;
    const int stride = part.w + 2;
    out.pixels.assign(static_cast<std::size_t>(stride) * (part.h + 2), 0);
    out.blocksWide = (part.w >> BLOCK_SHIFT) + 1;
    out.inked.assign(static_cast<std::size_t>(out.blocksWide) * ((part.h >> BLOCK_SHIFT) + 1), 0);
    const double middleX = (part.w + 2) / 2.0, middleY = (part.h + 2) / 2.0;
    const auto square = [](double d) { return d * d; };
    double far2 = -1;
    SDL_LockSurface(in);
    for (int y = 0; y < part.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(in->pixels) + (part.y + y) * in->pitch) +
            part.x;
        std::uint32_t* to = &out.pixels[static_cast<std::size_t>(y + 1) * stride + 1];
        for (int x = 0; x < part.w; ++x) {
            const std::uint32_t p = row[x], a = p >> 24;
            if (a == 0) continue;
            to[x] = (a << 24) | (div255(((p >> 16) & 0xFF) * a) << 16) | (div255(((p >> 8) & 0xFF) * a) << 8) |
                    div255((p & 0xFF) * a);
            // This texel, framed at (x + 1, y + 1), is mixed by the samples at x and x + 1, y and y + 1.
            for (int sy : {y, y + 1})
                for (int sx : {x, x + 1})
                    out.inked[static_cast<std::size_t>(sy >> BLOCK_SHIFT) * out.blocksWide + (sx >> BLOCK_SHIFT)] = 1;
            far2 = std::max(far2, square(x + 1 - middleX) + square(y + 1 - middleY));
        }
    }
    if (far2 >= 0) out.inkRadius = static_cast<float>(std::sqrt(far2));
    // The nearest texel that is not opaque: the frame's nearest, or one of the picture's own.
    const double cx = (part.w + 1) / 2.0, cy = (part.h + 1) / 2.0;
    double near2 = square(std::min(cx, cy));
    for (int y = 0; y < part.h; ++y) {
        const std::uint32_t* row = &out.pixels[static_cast<std::size_t>(y + 1) * stride + 1];
        for (int x = 0; x < part.w; ++x)
            if ((row[x] >> 24) != 255) near2 = std::min(near2, square(x + 1 - cx) + square(y + 1 - cy));
    }
    out.opaqueRadius = static_cast<float>(std::sqrt(near2));
    SDL_UnlockSurface(in);
    if (in != surface) SDL_FreeSurface(in);
    return out;
}

bool turnsOnto(const SDL_Surface* target) {
    if (!target || !target->format) return false;
    const Uint32 f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

TurnAnchor TurnAnchor::of(const TurnPlacement& at) {
    // Each value a whole number of grid steps, which a float holds exactly at every size a target has.
    constexpr double PLACE = 1024, TURN = 4096, FAR = 1 << 20;
    const auto snap = [](double v, double steps) { return std::isfinite(v) ? std::round(v * steps) / steps : 0; };
    const double cx = std::clamp(snap(at.cx, PLACE), -FAR, FAR), cy = std::clamp(snap(at.cy, PLACE), -FAR, FAR);
    const double x = std::floor(cx), y = std::floor(cy);
    TurnAnchor out;
    out.x = static_cast<int>(x), out.y = static_cast<int>(y);
    out.local.cx = static_cast<float>(cx - x), out.local.cy = static_cast<float>(cy - y);
    out.local.w = static_cast<float>(snap(at.w, PLACE)), out.local.h = static_cast<float>(snap(at.h, PLACE));
    out.local.degrees = static_cast<float>(snap(at.degrees, TURN));
    out.local.tint = at.tint;
    return out;
}

bool sameTurn(const TurnPlacement& a, const TurnPlacement& b) {
    return a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h && a.degrees == b.degrees && a.tint.r == b.tint.r &&
           a.tint.g == b.tint.g && a.tint.b == b.tint.b && a.tint.a == b.tint.a;
}

namespace {

// A turned picture worked out from a placement's TurnAnchor::local: the box it covers and where each of its pixels
// samples the picture, both relative to the anchor's whole pixel.
struct Turn {
    const TurnSource& source;
    SDL_Rect box{};
    TurnSteps steps{};
    Span across, down;
    bool eight = eightWide();

    // Any map of target pixels onto the picture's texels that `steps` gives, over the pixels of `box`.
    Turn(const TurnSource& source, const TurnSteps& steps, SDL_Rect box)
        : source(source),
          box(box),
          steps(steps),
          across(steps.dux, (static_cast<std::int64_t>(source.w) + 1) << 16),
          down(steps.dvx, (static_cast<std::int64_t>(source.h) + 1) << 16) {}

    Turn(const TurnSource& source, const TurnPlacement& local) : Turn(source, stepsOf(source, local), {}) {
        if (source.empty() || !(local.w > 0) || !(local.h > 0) || local.tint.a == 0) return;
        const double rad = local.degrees * PI / 180, c = std::cos(rad), s = std::sin(rad);
        // The box the turned picture covers, a pixel wider for the smoothing.
        const double ex = (std::fabs(c) * local.w + std::fabs(s) * local.h) / 2 + 1;
        const double ey = (std::fabs(s) * local.w + std::fabs(c) * local.h) / 2 + 1;
        box.x = static_cast<int>(std::floor(local.cx - ex)), box.y = static_cast<int>(std::floor(local.cy - ey));
        box.w = static_cast<int>(std::ceil(local.cx + ex)) - box.x;
        box.h = static_cast<int>(std::ceil(local.cy + ey)) - box.y;
    }

    static TurnSteps stepsOf(const TurnSource& source, const TurnPlacement& local) {
        // A pixel's centre, relative to the picture's centre, is turned back and scaled into the picture's texels
        // (the frame shifts them by one): u = (c dx - s dy) kx, v = (s dx + c dy) ky, in 16.16 fixed point.
        const double rad = local.degrees * PI / 180, c = std::cos(rad), s = std::sin(rad);
        const double kx = source.w / static_cast<double>(local.w), ky = source.h / static_cast<double>(local.h);
        constexpr double ONE = 65536;
        auto fixed = [](double v) {
            return std::isfinite(v) ? static_cast<std::int64_t>(std::llround(std::clamp(v, -1e9, 1e9) * ONE)) : 0;
        };
        const double ox = 0.5 - local.cx, oy = 0.5 - local.cy;
        return {fixed((c * ox - s * oy) * kx + source.w / 2.0 + 0.5), fixed(c * kx), fixed(-s * kx),
                fixed((s * ox + c * oy) * ky + source.h / 2.0 + 0.5), fixed(s * ky), fixed(c * ky)};
    }

    // [from, to) of a row sampling from (u, v) on, cut to the pixels whose samples lie within the ink's circle
    // and the reach of a mix (each of the four texels a sample mixes lies within a texel's diagonal of it), a
    // pixel more each side: every pixel it leaves out samples only fully transparent texels.
    void inkCircle(std::int64_t u, std::int64_t v, int& from, int& to) const {
        if (source.inkRadius < 0) {
            to = from;
            return;
        }
        constexpr double ONE = 65536;
        const double du = steps.dux / ONE, dv = steps.dvx / ONE;
        const double a = du * du + dv * dv;
        if (!(a > 0)) return;
        const double pu = u / ONE - (source.w + 2) / 2.0, pv = v / ONE - (source.h + 2) / 2.0;
        const double reach = source.inkRadius + 1.5;
        // |p + x d|^2 <= reach^2, a quadratic in x.
        const double b = pu * du + pv * dv, c = pu * pu + pv * pv - reach * reach;
        const double d = b * b - a * c;
        if (d < 0) {
            to = from;
            return;
        }
        const double root = std::sqrt(d);
        from = std::max(from, static_cast<int>(std::clamp(std::floor((-b - root) / a) - 1, -1.0, 1e9)));
        to = std::min(to, static_cast<int>(std::clamp(std::ceil((-b + root) / a) + 2, -1.0, 1e9)));
    }

    bool onPicture(std::int64_t u, std::int64_t v) const {
        const std::int64_t iu = u >> 16, iv = v >> 16;
        return iu >= 0 && iv >= 0 && iu <= source.w && iv <= source.h;
    }

    // For each row of `part` (a part of the box) that crosses the picture: run(y, from, to, u, v) with the
    // columns [from, to) whose samples lie on the picture, the first sampling at (u, v). The picture's pixels on
    // a row are one run: found roughly, then trimmed to the exact pixels.
    template <class F>
    void eachRun(SDL_Rect part, F&& run) const {
        const auto [u0, dux, duy, v0, dvx, dvy] = steps;
        for (int y = part.y; y < part.y + part.h; ++y) {
            const std::int64_t uRow = u0 + y * duy + part.x * dux, vRow = v0 + y * dvy + part.x * dvx;
            int from = 0, to = part.w;
            across.narrow(uRow, from, to);
            down.narrow(vRow, from, to);
            inkCircle(uRow, vRow, from, to);
            while (from < to && !onPicture(uRow + from * dux, vRow + from * dvx)) ++from;
            while (to > from && !onPicture(uRow + (to - 1) * dux, vRow + (to - 1) * dvx)) --to;
            if (from < to) run(y, part.x + from, part.x + to, uRow + from * dux, vRow + from * dvx);
        }
    }

    // What a row's run samples: the source's pixels and ink map, the steps along the row and down the rows.
    Run runOf(const Tint& tint) const {
        return Run{source.pixels.data(),
                   source.w + 2,
                   source.inked.data(),
                   source.blocksWide,
                   steps.dux,
                   steps.dvx,
                   tint,
                   eight,
                   steps.duy * ROWS_AHEAD,
                   steps.dvy * ROWS_AHEAD};
    }

    // `n` pixels from `out` sampled from (u, v) on, laid over what is there (OVER) or stored as they are.
    template <bool OVER>
    void draw(std::uint32_t* out, int n, std::int64_t u, std::int64_t v, const Tint& tint) const {
        const Run run = runOf(tint);
        if (tint.plain) {
            turnRun<true, OVER>(run, out, n, u, v);
        } else {
            turnRun<false, OVER>(run, out, n, u, v);
        }
    }

    // `n` pixels from `out` sampled from (u, v) on, untinted, every one inside the picture's opaque core (turnCore).
    void core(std::uint32_t* out, int n, std::int64_t u, std::int64_t v, const Tint& tint) const {
        if (n <= 0) return;
        const Run run = runOf(tint);
        turnCore(run, out, n, u, v);
    }

    // Whether the row's `n` pixels from `out`, sampled from (u, v) on, untinted, with its columns [c0, c1) inside the
    // picture's opaque core, were drawn in groups of eight alone (rowEight): where the CPU has AVX2 and the row
    // splits so. Its rims are blended and its core replaces its pixels, as draw and core leave them.
    bool row(std::uint32_t* out, int n, std::int64_t u, std::int64_t v, int c0, int c1, const Tint& tint) const {
#if defined(FERRO_TURN_EIGHT)
        // The rims rounded up to whole groups, into the core (an opaque sample laid over its pixel replaces it).
        const int a = (c0 + 7) & ~7, b = n - ((n - c1 + 7) & ~7);
        if (!eight || !tint.plain || b - a < 8) return false;
        rowEight(runOf(tint), out, n, u, v, a, b);
        return true;
#else
        return false;
#endif
    }
};

std::uint32_t* rowOf(SDL_Surface* target, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + y * target->pitch);
}

// `rect` moved by (dx, dy), cut to the clip and the target; empty when nothing is left.
SDL_Rect onTarget(const SDL_Surface* target, SDL_Rect rect, int dx, int dy, SDL_Rect clip) {
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect out{rect.x + dx, rect.y + dy, rect.w, rect.h};
    if (!SDL_IntersectRect(&out, &clip, &out) || !SDL_IntersectRect(&out, &whole, &out)) return {};
    return out;
}

}  // namespace

TurnSteps turnSteps(const TurnSource& source, const TurnPlacement& at) {
    // From the target's origin: a pixel's sample point depends on its place alone, never on the clip it is drawn
    // under, so a place drawn again shows what a whole frame shows there.
    const TurnAnchor anchor = TurnAnchor::of(at);
    TurnSteps t = Turn::stepsOf(source, anchor.local);
    t.u0 -= anchor.x * t.dux + anchor.y * t.duy;
    t.v0 -= anchor.x * t.dvx + anchor.y * t.dvy;
    return t;
}

std::uint32_t turnedPixel(const TurnSource& source, std::int64_t u, std::int64_t v, SDL_Color tint,
                          std::uint32_t under) {
    const int stride = source.w + 2;
    const std::uint32_t* p = source.pixels.data() + (v >> 16) * stride + (u >> 16);
    const auto fx = static_cast<std::uint32_t>((u >> 8) & 0xFF), fy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
    const Tint t(tint);
    return t.plain ? blendSample<true>(p, stride, fx, fy, t, under) : blendSample<false>(p, stride, fx, fy, t, under);
}

TurnSteps skewSteps(const TurnSource& source, const SkewPlacement& at) {
    // Pixel centre p = P0 + a e1 + b e2 (e1 along the top edge, e2 down the left one) samples the picture at
    // (a w, b h), shifted half a texel as drawTurned's samples are: solved for a and b, linear in x and y.
    const TurnSteps none{-(1ll << 40), 0, 0, -(1ll << 40), 0, 0};
    constexpr double FAR = 1 << 20, ONE = 65536;
    const double corners[] = {at.x0, at.y0, at.x1, at.y1, at.x3, at.y3};
    for (double c : corners)
        if (!std::isfinite(c) || std::fabs(c) > FAR) return none;
    const double e1x = at.x1 - at.x0, e1y = at.y1 - at.y0, e2x = at.x3 - at.x0, e2y = at.y3 - at.y0;
    const double det = e1x * e2y - e1y * e2x;
    if (source.empty() || std::fabs(det) < 1e-3) return none;
    const double w = source.w, h = source.h;
    // A picture squeezed to less than a pixel for 32768 texels shows as good as nothing.
    const double steps[] = {w * e2y / det, -w * e2x / det, -h * e1y / det, h * e1x / det};
    for (double d : steps)
        if (std::fabs(d) > 32768) return none;
    const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * ONE)); };
    const double ox = 0.5 - at.x0, oy = 0.5 - at.y0;
    return {fixed(w * (ox * e2y - oy * e2x) / det + 0.5), fixed(steps[0]), fixed(steps[1]),
            fixed(h * (e1x * oy - e1y * ox) / det + 0.5), fixed(steps[2]), fixed(steps[3])};
}

SDL_Rect opaqueColumns(const TurnSource& source, const TurnSteps& steps, int y0, int y1, SDL_Rect clip) {
    const double radius = coreRadius(source);
    if (y1 <= y0 || source.empty()) return {};
    int from = clip.x, to = clip.x + clip.w;
    for (const int y : {y0, y1 - 1}) {
        double lo = 0, hi = 0;
        if (!withinRadius(source, radius, steps.u0 + y * steps.duy, steps.v0 + y * steps.dvy, steps.dux, steps.dvx, lo,
                          hi))
            return {};
        from = std::max(from, firstInside(lo)), to = std::min(to, pastInside(hi));
    }
    if (from >= to) return {};
    return {from, y0, to - from, y1 - y0};
}

void drawSkewed(SDL_Surface* target, SDL_Rect clip, const TurnSource& source, const SkewPlacement& at) {
    if (!turnsOnto(target) || at.tint.a == 0) return;
    const TurnSteps steps = skewSteps(source, at);
    if (steps.dux == 0 && steps.duy == 0 && steps.dvx == 0 && steps.dvy == 0) return;
    // The corners' box and a pixel more each side, for the fading edge.
    const float xs[] = {at.x0, at.x1, at.x3, at.x1 + at.x3 - at.x0},
                ys[] = {at.y0, at.y1, at.y3, at.y1 + at.y3 - at.y0};
    const int left = static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1;
    const int top = static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1;
    const int right = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1;
    const int bottom = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1;
    const SDL_Rect box = onTarget(target, {left, top, right - left, bottom - top}, 0, 0, clip);
    if (box.w <= 0 || box.h <= 0) return;
    const Turn turn(source, steps, box);
    const Tint tint(at.tint);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const double core = tint.plain ? coreRadius(source) : 0;
    turn.eachRun(box, [&](int y, int from, int to, std::int64_t u, std::int64_t v) {
        std::uint32_t* row = rowOf(target, y);
        // Inside the opaque core each sample replaces its pixel; the rim around it is blended.
        double lo = 0, hi = 0;
        if (core > 0 && withinRadius(source, core, u, v, steps.dux, steps.dvx, lo, hi)) {
            const int c0 = std::clamp(from + firstInside(lo), from, to), c1 = std::clamp(from + pastInside(hi), c0, to);
            if (c1 - c0 >= 8) {
                if (turn.row(row + from, to - from, u, v, c0 - from, c1 - from, tint)) return;
                turn.draw<true>(row + from, c0 - from, u, v, tint);
                turn.core(row + c0, c1 - c0, u + (c0 - from) * steps.dux, v + (c0 - from) * steps.dvx, tint);
                turn.draw<true>(row + c1, to - c1, u + (c1 - from) * steps.dux, v + (c1 - from) * steps.dvx, tint);
                return;
            }
        }
        turn.draw<true>(row + from, to - from, u, v, tint);
    });
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void drawTurned(SDL_Surface* target, SDL_Rect clip, const TurnSource& source, const TurnPlacement& at) {
    if (!turnsOnto(target)) return;
    const TurnAnchor anchor = TurnAnchor::of(at);
    const Turn turn(source, anchor.local);
    const SDL_Rect box = onTarget(target, turn.box, anchor.x, anchor.y, clip);
    if (box.w <= 0 || box.h <= 0) return;
    const Tint tint(anchor.local.tint);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    turn.eachRun({box.x - anchor.x, box.y - anchor.y, box.w, box.h},
                 [&](int y, int from, int to, std::int64_t u, std::int64_t v) {
                     turn.draw<true>(rowOf(target, y + anchor.y) + anchor.x + from, to - from, u, v, tint);
                 });
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

namespace {

// [from, to) of a copy's row (columns of `line`) cut to its ink: a round picture's see-through corners, turned,
// are not blended at each place.
void cutToInk(const std::uint32_t* line, std::int32_t& from, std::int32_t& to) {
    const std::uint32_t* out = line + from;
    int first = 0, last = to - from;
#if defined(__SSE2__)
    // Which of four pixels are see-through, a bit each.
    const auto clear = [&](int at) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + at));
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, _mm_setzero_si128())));
    };
    for (int bits; last - first >= 4; first += 4)
        if ((bits = clear(first)) != 0xF) {
            first += __builtin_ctz(~bits);
            break;
        }
    for (int bits; last - first >= 4; last -= 4)
        if ((bits = clear(last - 4)) != 0xF) {
            last -= __builtin_clz(~static_cast<unsigned>(bits) << 28);
            break;
        }
#endif
    while (first < last && out[first] == 0) ++first;
    while (last > first && out[last - 1] == 0) --last;
    to = from + last, from += first;
}

}  // namespace

void TurnedCopy::make(const TurnSource& source, const TurnPlacement& at) {
    const TurnLayer layer{&source, TurnAnchor::of(at).local};
    make(&layer, 1);
}

void TurnedCopy::make(const TurnLayer* layers, std::size_t count) {
    makeOver(nullptr, layers, count);
}

void TurnedCopy::make(const TurnedCopy& beneath, const TurnLayer* layers, std::size_t count) {
    if (&beneath == this) return make(layers, count);  // its pixels would be overwritten as they are read
    makeOver(&beneath, layers, count);
}

void TurnedCopy::makeOver(const TurnedCopy* beneath, const TurnLayer* layers, std::size_t count) {
    count = std::min(count, beneath ? MAX_LAYERS - 1 : MAX_LAYERS);
    local = beneath ? beneath->local : count > 0 ? layers[0].local : TurnPlacement{};
    std::optional<Turn> turns[MAX_LAYERS];
    box = beneath ? beneath->box : SDL_Rect{};
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_Rect& b = turns[i].emplace(*layers[i].source, layers[i].local).box;
        if (b.w <= 0 || b.h <= 0) continue;
        if (empty()) {
            box = b;
        } else {
            SDL_UnionRect(&box, &b, &box);
        }
    }
    runs.clear();
    if (empty()) return;
    // Only the runs are written and read: the room of an earlier copy is taken as it is, not cleared.
    const auto size = static_cast<std::size_t>(box.w) * box.h;
    if (pixels.size() < size) pixels.resize(size);
    runs.resize(static_cast<std::size_t>(box.h) * 2, 0);
    if (beneath && !beneath->empty()) {
        // The layer beneath as it was laid, row by row, in this copy's box: what the layers over it then meet is
        // what they would have met had it been sampled here.
        const int dx = beneath->box.x - box.x, dy = beneath->box.y - box.y;
        for (int r = 0; r < beneath->box.h; ++r) {
            const auto from = static_cast<std::size_t>(r) * 2;
            const std::int32_t first = beneath->runs[from], last = beneath->runs[from + 1];
            if (first >= last) continue;
            const auto row = static_cast<std::size_t>(r + dy);
            std::copy(&beneath->pixels[static_cast<std::size_t>(r) * beneath->box.w + first],
                      &beneath->pixels[static_cast<std::size_t>(r) * beneath->box.w + last],
                      &pixels[row * box.w + static_cast<std::size_t>(first + dx)]);
            runs[row * 2] = first + dx, runs[row * 2 + 1] = last + dx;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Turn& turn = *turns[i];
        if (turn.box.w <= 0 || turn.box.h <= 0) continue;
        const Tint tint(layers[i].local.tint);
        turn.eachRun(turn.box, [&](int y, int from, int to, std::int64_t u, std::int64_t v) {
            const auto row = static_cast<std::size_t>(y - box.y);
            std::uint32_t* line = &pixels[row * box.w];
            std::int32_t& first = runs[row * 2];
            std::int32_t& last = runs[row * 2 + 1];
            from -= box.x, to -= box.x;
            if (first >= last) {
                // Sampled over nothing, each pixel is the premultiplied sample itself: each is written, none read.
                turn.draw<false>(line + from, to - from, u, v, tint);
                first = from, last = to;
            } else {
                // Laid over what the layers before left; where the row's run grows, over see-through pixels.
                if (from < first) std::fill(line + from, line + first, 0u);
                if (to > last) std::fill(line + last, line + to, 0u);
                first = std::min(first, from), last = std::max(last, to);
                turn.draw<true>(line + from, to - from, u, v, tint);
            }
        });
    }
    // Each row cut to its ink once all are laid: a layer laid over a run's see-through ends leaves what it would
    // have written there fresh, so the rows come out as cut after each layer, for one pass over their ends.
    for (int r = 0; r < box.h; ++r) {
        std::int32_t& first = runs[static_cast<std::size_t>(r) * 2];
        std::int32_t& last = runs[static_cast<std::size_t>(r) * 2 + 1];
        if (first < last) cutToInk(&pixels[static_cast<std::size_t>(r) * box.w], first, last);
    }
}

void drawTurnedCopy(SDL_Surface* target, SDL_Rect clip, const TurnedCopy& copy, int x, int y) {
    if (!turnsOnto(target) || copy.empty()) return;
    const SDL_Rect box = onTarget(target, copy.box, x, y, clip);
    if (box.w <= 0 || box.h <= 0) return;
    // The copy's own columns and rows of the part that is drawn.
    const int left = box.x - x - copy.box.x, right = left + box.w, top = box.y - y - copy.box.y;
#if defined(FERRO_TURN_EIGHT)
    const bool wide = eightWide();
#endif
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int row = top; row < top + box.h; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const int from = std::max(copy.runs[r * 2], left), to = std::min(copy.runs[r * 2 + 1], right);
        if (from >= to) continue;
        const std::uint32_t* in = &copy.pixels[r * copy.box.w + static_cast<std::size_t>(from)];
        std::uint32_t* out = rowOf(target, row + y + copy.box.y) + x + copy.box.x + from;
        const int n = to - from;
        int i = 0;
#if defined(__SSE2__)
#if defined(FERRO_TURN_EIGHT)
        if (wide) i = layOverEight(in, out, n);
#endif
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(px, _mm_setzero_si128())) == 0xFFFF) continue;
            layOverFour(pairsOf(px), out + i);
        }
#endif
        for (; i < n; ++i) out[i] = layOver(in[i], out[i]);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
