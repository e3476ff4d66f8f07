#include "engine/backend/sdl/SoftStretch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/SoftBlendWide.h"
#include "engine/backend/sdl/SoftTurn.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace engine {

namespace {

// SDL's bilinear stretch in its SSE2 form: positions in 16.16 fixed point, weights in 128ths (0..128).
// A texel row's two neighbours are mixed first, each channel c0 (128 - f) + c1 f kept whole, then two such columns,
// (v0 (128 - g) + v1 g) >> 14.
constexpr int ONE = 128;

// How the samples of one axis of `to` pixels fall on `from` texels: the first at `start`, then `step` apart; the
// first `before` lie before the first texel's centre and take the first texel, the last `after` past the last but
// one and take the last.
struct Axis {
    int start = 0, step = 0, before = 0, after = 0;
};

Axis axis(int from, int to) {
    Axis a;
    a.step = static_cast<int>((static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to));
    // The first pixel's centre, half a step in, rounded as SDL rounds it, less half a texel.
    a.start = static_cast<int>((std::int64_t{a.step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    // The samples rise by `step` (above 0: `from` is at least 1, `to` at most 65535), so those before the first
    // texel's centre come first and those past the last but one's last; counted without a walk of the axis, which
    // a picture drawn in many small parts (around a wheel's core) would walk once a part.
    const auto firstReaching = [&](std::int64_t at) {
        return at <= a.start ? 0 : static_cast<int>(std::min<std::int64_t>(to, (at - a.start + a.step - 1) / a.step));
    };
    a.before = firstReaching(0);
    a.after = to - firstReaching(std::int64_t{from - 1} << 16);
    return a;
}

// Row i of a stretch: the texel row it starts at, and its weight on the next one (0 at either end, where the next
// row is not read).
struct RowSample {
    int row = 0, weight = 0;
    bool next = false;
};

// (Inlined: built in memory and returned, the flag's byte stalls the wider load that reads it back.)
[[gnu::always_inline]] inline RowSample rowSample(const Axis& a, int from, int to, int i) {
    if (i < a.before) return {0, 0, false};
    if (i > to - 1 - a.after) return {from - 1, 0, false};
    const int at = a.start + i * a.step;
    return {at >> 16, (at >> 9) & (ONE - 1), true};
}

inline int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Columns c0 and c1 of rows r0 and r1, mixed with weight `fh` on r1 and `fw` on c1.
inline std::uint32_t mix(const std::uint32_t* r0, const std::uint32_t* r1, int fh, int c0, int c1, int fw) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int v0 = channel(r0[c0], shift) * (ONE - fh) + channel(r1[c0], shift) * fh;
        const int v1 = channel(r0[c1], shift) * (ONE - fh) + channel(r1[c1], shift) * fh;
        out |= static_cast<std::uint32_t>((v0 * (ONE - fw) + v1 * fw) >> 14) << shift;
    }
    return out;
}

// Where each pixel between a stretch's end columns samples: its left texel and the weights of that texel and the
// next, (128 - f, f), four times over, as one multiply of the wide arithmetic takes them. The leading `nearPixels`,
// in groups of four, find their texels among eight in a row from the group's first: for each group, where in those
// eight each pixel's texel and its right neighbour lie, in the order the wide rows take them (pixels 0, 2, 1, 3);
// so long as the eight lie inside the picture's row.
struct Columns {
    struct alignas(16) Weights {
        std::uint32_t w[4];
    };
    struct alignas(32) Near {
        std::int32_t at[8];
    };
    std::vector<int> texel;
    std::vector<Weights> weights;
    std::vector<Near> near;
    int nearPixels = 0;

    // The `n` columns from the one sampled at `at` on, `step` apart, in a row of which `readable` texels from the
    // first may be read. Kept while the next draw asks the same (a picture drawn in parts, a band at a time).
    void set(int at, int step, int n, int readable) {
        const std::array<int, 4> asked{at, step, n, readable};
        if (asked == set_) return;
        set_ = asked;
        texel.resize(static_cast<std::size_t>(n));
        weights.resize(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k, at += step) {
            const auto f = static_cast<std::uint32_t>((at >> 9) & (ONE - 1));
            texel[static_cast<std::size_t>(k)] = at >> 16;
            const std::uint32_t both = (f << 16) | (ONE - f);
            weights[static_cast<std::size_t>(k)] = {{both, both, both, both}};
        }
        near.clear();
        nearPixels = 0;
        for (int k = 0; k + 4 <= n; k += 4) {
            const int* t = &texel[static_cast<std::size_t>(k)];
            if (t[0] + 8 > readable || t[3] + 1 - t[0] >= 8) break;
            Near g{};
            for (int i = 0; i < 4; ++i) {
                const int slot = (i % 2) * 4 + (i / 2) * 2;  // pixels 0, 2 in the lower half, 1, 3 in the upper
                g.at[slot] = t[i] - t[0], g.at[slot + 1] = t[i] + 1 - t[0];
            }
            near.push_back(g);
            nearPixels = k + 4;
        }
    }

  private:
    std::array<int, 4> set_{0, 0, -1, 0};
};

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define FERRO_STRETCH_EIGHT 1
#define AVX2 __attribute__((target("avx2"), always_inline)) inline

// Two texels of a row from each of two places, as 16-bit channels: the first place's in the lower half.
AVX2 __m256i twoPairs(const std::uint32_t* row, int a, int b) {
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + a));
    return _mm256_cvtepu8_epi16(
        _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(row + b))));
}

// Pixels k and k + 1 of stretchMiddle: each channel's mix of its two columns, 32 bits each, k's in the lower half.
AVX2 __m256i twoPixels(const std::uint32_t* r0, const std::uint32_t* r1, __m256i top, __m256i bottom,
                       const Columns& columns, int k) {
    const int* texel = columns.texel.data();
    const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(twoPairs(r0, texel[k], texel[k + 1]), top),
                                       _mm256_mullo_epi16(twoPairs(r1, texel[k], texel[k + 1]), bottom));
    const __m256i pairs = _mm256_unpacklo_epi16(v, _mm256_srli_si256(v, 8));
    const __m256i w =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&columns.weights[static_cast<std::size_t>(k)]));
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, w), 14);
}

// The eight texels of a row from x on, each pixel's two in place as `at` places them, each channel of a pixel's left
// texel beside the same of its right one, less 128.
AVX2 __m256i nearTexels(const std::uint32_t* row, int x, __m256i at) {
    const __m256i sideBySide = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                                3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
    return _mm256_xor_si256(_mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(eight, at), sideBySide),
                            _mm256_set1_epi8(static_cast<char>(0x80)));
}

// Pixels k to k + 3 of stretchMiddle as a near group of columns: the eight texels from the group's first of each
// row, then each channel's rows mixed side by side in one multiply of bytes, then its two columns. The multiply
// takes bytes without sign on one side and with it on the other, and 128 fits only the first: the weights go there,
// and the texels less 128 the other (v - 128 * 128, which the columns' mix carries on as H - 128 << 14). Pixels k,
// k + 2 in the lower half, k + 1, k + 3 in the upper, each channel (H >> 14) - 128 in 16 bits.
AVX2 __m256i fourNear(const std::uint32_t* r0, const std::uint32_t* r1, __m256i rows, const Columns& columns, int k) {
    const int x = columns.texel[static_cast<std::size_t>(k)];
    const __m256i at = _mm256_load_si256(reinterpret_cast<const __m256i*>(&columns.near[std::size_t(k / 4)]));
    const __m256i a = nearTexels(r0, x, at), b = nearTexels(r1, x, at);
    // Pixels k, k + 1 (one a half), then k + 2, k + 3: each channel of each column, the rows mixed.
    const __m256i vlo = _mm256_maddubs_epi16(rows, _mm256_unpacklo_epi8(a, b));
    const __m256i vhi = _mm256_maddubs_epi16(rows, _mm256_unpackhi_epi8(a, b));
    const auto* w = reinterpret_cast<const __m256i*>(&columns.weights[static_cast<std::size_t>(k)]);
    return _mm256_packs_epi32(_mm256_srai_epi32(_mm256_madd_epi16(vlo, _mm256_loadu_si256(w)), 14),
                              _mm256_srai_epi32(_mm256_madd_epi16(vhi, _mm256_loadu_si256(w + 1)), 14));
}

// Pixels k to k + 3 of stretchMiddle, laid as fourNear lays them.
AVX2 __m256i four(const std::uint32_t* r0, const std::uint32_t* r1, __m256i top, __m256i bottom, __m256i rows,
                  const Columns& columns, int k) {
    if (k < columns.nearPixels) return fourNear(r0, r1, rows, columns, k);
    return _mm256_sub_epi16(
        _mm256_packs_epi32(twoPixels(r0, r1, top, bottom, columns, k), twoPixels(r0, r1, top, bottom, columns, k + 2)),
        _mm256_set1_epi16(128));
}

// Eight pixels of stretchMiddle from two fours: each channel's byte, 128 added back.
AVX2 __m256i eight(__m256i low, __m256i high) {
    // The packs keep each half apart: pixels 0, 2, 4, 6 in the lower half, 1, 3, 5, 7 in the upper.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i bytes = _mm256_xor_si256(_mm256_packs_epi16(low, high), _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_permutevar8x32_epi32(bytes, order);
}

// The leading groups of eight of stretchMiddle's `n` pixels where the CPU has AVX2, and a last four: its arithmetic
// to the bit, in other steps that leave the same sums (the rows mixed in bytes, then the columns), so that each pixel
// comes out the same. Returns how many it did.
__attribute__((target("avx2"))) int stretchEight(std::uint32_t* out, const std::uint32_t* r0, const std::uint32_t* r1,
                                                 int fh, const Columns& columns, int n) {
    const __m256i top = _mm256_set1_epi16(static_cast<short>(ONE - fh));
    const __m256i bottom = _mm256_set1_epi16(static_cast<short>(fh));
    const __m256i rows = _mm256_set1_epi16(static_cast<short>(fh << 8 | (ONE - fh)));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i low = four(r0, r1, top, bottom, rows, columns, k);
        const __m256i high = four(r0, r1, top, bottom, rows, columns, k + 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), eight(low, high));
    }
    if (k + 4 <= n) {  // a last four: pixels 0 to 3 twice over, the first time in the lower half
        const __m256i low = four(r0, r1, top, bottom, rows, columns, k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm256_castsi256_si128(eight(low, low)));
        k += 4;
    }
    return k;
}
#undef AVX2
#endif

// `n` pixels of a row between its end columns, as `columns` places them.
void stretchMiddle(std::uint32_t* out, const std::uint32_t* r0, const std::uint32_t* r1, int fh, const Columns& columns,
                   int n) {
    const int* texel = columns.texel.data();
    int k = 0;
#if defined(FERRO_STRETCH_EIGHT)
    if (wide::available() && wide::allowed()) k = stretchEight(out, r0, r1, fh, columns, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi16(static_cast<short>(ONE - fh)),
                  bottom = _mm_set1_epi16(static_cast<short>(fh));
    // Pixel k's four channels, 32 bits each, from the two texels at its column in each row.
    auto pixel = [&](int k) {
        const int x = texel[k];
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x)), zero);
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, top), _mm_mullo_epi16(b, bottom));
        // Each channel of the left column beside the same of the right one, times (128 - f, f).
        const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
        const __m128i w =
            _mm_load_si128(reinterpret_cast<const __m128i*>(&columns.weights[static_cast<std::size_t>(k)]));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, w), 14);
    };
    for (; k + 4 <= n; k += 4) {
        const __m128i p01 = _mm_packs_epi32(pixel(k), pixel(k + 1));
        const __m128i p23 = _mm_packs_epi32(pixel(k + 2), pixel(k + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(p01, p23));
    }
    for (; k < n; ++k)
        out[k] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(pixel(k), zero), zero)));
#endif
    for (; k < n; ++k) {
        const auto f = static_cast<int>(columns.weights[static_cast<std::size_t>(k)].w[0] >> 16);
        out[k] = mix(r0, r1, fh, texel[k], texel[k] + 1, f);
    }
}

}  // namespace

StretchTexels StretchTexels::of(const SDL_Surface* s) {
    if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    return {static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

StretchTexels StretchTexels::of(const BlendSource& source) {
    if (source.empty()) return {};
    return {source.pixels.data(), source.w, source.h, source.w};
}

StretchCut stretchCut(const SDL_Surface* target, SDL_Rect clip, StretchTexels texels, SDL_Rect part, SDL_Rect to) {
    constexpr int LARGEST = 65535;  // SDL stretches nothing larger
    if (!target || texels.empty() || to.w <= 0 || to.h <= 0 || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
        part.x + part.w > texels.w || part.y + part.h > texels.h || to.w > LARGEST || to.h > LARGEST ||
        part.w > LARGEST || part.h > LARGEST)
        return {};
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect c{};
    if (!SDL_IntersectRect(&clip, &whole, &c)) return {};
    if (to.x < 0 || to.y < 0 || to.x + to.w > whole.w || to.y + to.h > whole.h) {
        SDL_Rect shown{};
        if (!SDL_IntersectRect(&to, &c, &shown)) return {};
        return {part, to, shown};
    }
    // The share of the part that lands inside the clip, and where, in SDL's own steps (doubles, from the clip's
    // corner), then both rounded to whole pixels.
    const double kx = static_cast<double>(to.w) / part.w, ky = static_cast<double>(to.h) / part.h;
    double sx0 = part.x, sy0 = part.y, sx1 = sx0 + part.w, sy1 = sy0 + part.h;
    double dx0 = to.x, dy0 = to.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    dx0 -= c.x, dx1 -= c.x, dy0 -= c.y, dy1 -= c.y;
    if (dx0 < 0) sx0 -= dx0 / kx, dx0 = 0;
    if (dx1 > c.w) sx1 -= (dx1 - c.w) / kx, dx1 = c.w;
    if (dy0 < 0) sy0 -= dy0 / ky, dy0 = 0;
    if (dy1 > c.h) sy1 -= (dy1 - c.h) / ky, dy1 = c.h;
    dx0 += c.x, dx1 += c.x, dy0 += c.y, dy1 += c.y;
    auto rounded = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect from{rounded(sx0), rounded(sy0), rounded(sx1 - sx0), rounded(sy1 - sy0)};
    SDL_Rect onto{rounded(dx0), rounded(dy0), rounded(dx1 - dx0), rounded(dy1 - dy0)};
    const SDL_Rect all{0, 0, texels.w, texels.h};
    if (!SDL_IntersectRect(&all, &from, &from) || !SDL_IntersectRect(&c, &onto, &onto)) return {};
    return {from, onto, onto};
}

void drawStretched(SDL_Surface* target, SDL_Rect clip, StretchTexels texels, SDL_Rect part, SDL_Rect to, SDL_Color tint,
                   const SDL_Rect* cutFor) {
    if (tint.a == 0 || !turnsOnto(target)) return;
    StretchCut cut = stretchCut(target, cutFor ? *cutFor : clip, texels, part, to);
    if (cutFor && !SDL_IntersectRect(&cut.shown, &clip, &cut.shown)) return;
    if (cut.shown.w <= 0 || cut.shown.h <= 0) return;
    const SDL_Rect& from = cut.part;
    const int w = cut.to.w, h = cut.to.h;
    const Axis ax = axis(from.w, w), ay = axis(from.h, h);
    // The columns of the stretch drawn, and of those the ones between its ends.
    const int j0 = cut.shown.x - cut.to.x, j1 = j0 + cut.shown.w;
    const int m0 = std::max(j0, ax.before), m1 = std::min(j1, w - ax.after);
    thread_local std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(cut.shown.w));
    const bool same = from.w == w && from.h == h;
    thread_local Columns columns;
    if (m0 < m1 && !same) columns.set(ax.start + m0 * ax.step, ax.step, m1 - m0, texels.w - from.x);
    const std::uint32_t* first = texels.pixels + static_cast<std::ptrdiff_t>(from.y) * texels.stride + from.x;
    // The texel columns the drawn pixels read, a pixel's right neighbour with it.
    const auto column = [&](int j) {
        return std::clamp(static_cast<int>((std::int64_t{ax.start} + std::int64_t{j} * ax.step) >> 16), 0, from.w - 1);
    };
    const int c0 = column(j0), c1 = std::min(column(j1 - 1) + 1, from.w - 1);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int ty = cut.shown.y; ty < cut.shown.y + cut.shown.h; ++ty) {
        const RowSample s = rowSample(ay, from.h, h, ty - cut.to.y);
        // A picture stretched at each frame comes from far caches, and each row of the stretch reads two texel rows
        // at once from their starts, which the CPU's own look-ahead finds late: the texels of the row two rows on
        // (past the clip too, where the next part of the picture drawn in parts goes on) are asked for ahead.
        if (constexpr int AHEAD = 2; !same && ty + AHEAD < cut.to.y + h) {
            const RowSample later = rowSample(ay, from.h, h, ty + AHEAD - cut.to.y);
            for (int r = later.row; r <= later.row + (later.next ? 1 : 0); ++r) {
                const std::uint32_t* texel = first + static_cast<std::ptrdiff_t>(r) * texels.stride;
                for (int c = c0; c < c1 + 16; c += 16) __builtin_prefetch(texel + std::min(c, c1));
            }
        }
        const std::uint32_t* r0 = first + static_cast<std::ptrdiff_t>(s.row) * texels.stride;
        const std::uint32_t* r1 = s.next ? r0 + texels.stride : r0;
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + ty * target->pitch);
        if (same) {  // at its own size each pixel is its texel
            blendRun(pixels + cut.shown.x, first + static_cast<std::ptrdiff_t>(ty - cut.to.y) * texels.stride + j0,
                     cut.shown.w, tint);
            continue;
        }
        std::uint32_t* out = row.data();
        // The end columns take the first texel and the last, each the same all along its run.
        if (j0 < std::min(j1, ax.before))
            std::fill(out, out + (std::min(j1, ax.before) - j0), mix(r0, r1, s.weight, 0, 0, 0));
        if (m0 < m1) stretchMiddle(out + (m0 - j0), r0, r1, s.weight, columns, m1 - m0);
        if (const int r = std::max(j0, w - ax.after); r < j1)
            std::fill(out + (r - j0), out + (j1 - j0), mix(r0, r1, s.weight, from.w - 1, from.w - 1, ONE));
        blendRun(pixels + cut.shown.x, out, cut.shown.w, tint);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

std::uint32_t stretchedPixel(StretchTexels texels, SDL_Rect part, int w, int h, int x, int y) {
    const Axis ax = axis(part.w, w), ay = axis(part.h, h);
    const RowSample s = rowSample(ay, part.h, h, y);
    const std::uint32_t* r0 = texels.pixels + static_cast<std::ptrdiff_t>(part.y + s.row) * texels.stride + part.x;
    const std::uint32_t* r1 = s.next ? r0 + texels.stride : r0;
    if (x < ax.before) return mix(r0, r1, s.weight, 0, 0, 0);
    if (x > w - 1 - ax.after) return mix(r0, r1, s.weight, part.w - 1, part.w - 1, ONE);
    const int at = ax.start + x * ax.step;
    return mix(r0, r1, s.weight, at >> 16, (at >> 16) + 1, (at >> 9) & (ONE - 1));
}

}  // namespace engine
