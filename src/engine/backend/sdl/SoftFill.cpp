#include "engine/backend/sdl/SoftFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 rounded down, for every x up to 255 * 255.
inline std::uint32_t down255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

struct Fill {
    std::uint32_t keep;  // 255 - alpha: how much of what lies beneath stays
    std::uint32_t over;  // the colour's share of each channel, as a pixel (alpha in the top byte)
    std::uint32_t mask;  // the bytes a pixel keeps: an XRGB pixel's top byte goes
    Fill(SDL_Color c, bool alpha)
        : keep(255u - c.a),
          over(static_cast<std::uint32_t>(c.a) << 24 | down255(c.r * c.a) << 16 | down255(c.g * c.a) << 8 |
               down255(c.b * c.a)),
          mask(alpha ? 0xFFFFFFFFu : 0x00FFFFFFu) {}

    std::uint32_t pixel(std::uint32_t under) const {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (down255(((under >> shift) & 0xFF) * keep) + ((over >> shift) & 0xFF)) << shift;
        return out & mask;
    }

    void row(std::uint32_t* out, int n) const {
        if (keep == 0) {
            std::fill(out, out + n, over & mask);
            return;
        }
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
        const __m128i kept = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i laid = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(over)), zero);
        const __m128i bytes = _mm_set1_epi32(static_cast<int>(mask));
        // Each channel in a 16-bit lane: below 255 * 255 after the multiply, so the division rounds as pixel() does.
        const auto half = [&](__m128i lanes) {
            const __m128i x = _mm_mullo_epi16(lanes, kept);
            return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), laid);
        };
        for (; i + 4 <= n; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i under = _mm_loadu_si128(at);
            const __m128i mixed =
                _mm_packus_epi16(half(_mm_unpacklo_epi8(under, zero)), half(_mm_unpackhi_epi8(under, zero)));
            _mm_storeu_si128(at, _mm_and_si128(mixed, bytes));
        }
#endif
        for (; i < n; ++i) out[i] = pixel(out[i]);
    }
};

}  // namespace

bool fillsOnto(const SDL_Surface* target) {
    if (!target || !target->format) return false;
    const Uint32 f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void fillBlended(SDL_Surface* target, SDL_Rect clip, SDL_Rect rect, SDL_Color colour) {
    if (!fillsOnto(target)) return;
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&rect, &clip, &rect) || !SDL_IntersectRect(&rect, &whole, &rect)) return;
    const Fill fill(colour, target->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        fill.row(reinterpret_cast<std::uint32_t*>(static_cast<char*>(target->pixels) + y * target->pitch) + rect.x,
                 rect.w);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
