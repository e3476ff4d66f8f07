#include "engine/backend/sdl/SoftBlendWide.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#define FERRO_WIDE_ROWS 1
#include <immintrin.h>
#endif

namespace engine::wide {

namespace {
std::atomic<bool> permitted{true};
}  // namespace

void allow(bool allowed) {
    permitted.store(allowed, std::memory_order_relaxed);
}

bool allowed() {
    return permitted.load(std::memory_order_relaxed);
}

#if defined(FERRO_WIDE_ROWS)

namespace {

constexpr int ALPHA = static_cast<int>(0xFF000000u);

// Each helper carries the target itself: the compiler inlines AVX2 code only into code built for it.
#define WIDE __attribute__((target("avx2"))) inline

// x / 255 rounded down, for every x up to 255 * 255: (x + 1 + (x >> 8)) >> 8.
WIDE __m256i divide255(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied into all four of its lanes.
WIDE __m256i alphas(__m256i lanes) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, 0xFF), 0xFF);
}

// Half of the pixels, widened to 16-bit lanes: the picture's channels times its alpha (its alpha times 255), the
// target's times what is left, each share 256 parts rounded down.
WIDE __m256i plainHalf(__m256i s16, __m256i d16) {
    const __m256i colourLanes = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i alphaCounted = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i a = alphas(s16);
    const __m256i picture = _mm256_mullo_epi16(s16, _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaCounted));
    const __m256i target = _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a));
    return _mm256_add_epi16(_mm256_srli_epi16(picture, 8), _mm256_srli_epi16(target, 8));
}

WIDE __m256i overPlain(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking and packing both work within each 128-bit half, so the pixels come back in their order.
    const __m256i mixed = _mm256_packus_epi16(plainHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                              plainHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
    const __m256i alpha = _mm256_and_si256(s, _mm256_set1_epi32(ALPHA));
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(ALPHA));
    const __m256i between = _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, mixed));
    return _mm256_or_si256(_mm256_and_si256(full, s), _mm256_andnot_si256(full, between));
}

// The picture's channels times the tint's, its colours times its alpha, laid over what is left of the target's.
WIDE __m256i tintedHalf(__m256i s16, __m256i d16, __m256i tint) {
    const __m256i colourLanes = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i alphaKept = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    s16 = divide255(_mm256_mullo_epi16(s16, tint));
    const __m256i a = alphas(s16);
    s16 = divide255(_mm256_mullo_epi16(s16, _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaKept)));
    return _mm256_add_epi16(s16, divide255(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

WIDE __m256i overTinted(__m256i s, __m256i d, __m256i tint) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(tintedHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint),
                               tintedHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint));
}

}  // namespace

bool available() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) int blendPlainRow(std::uint32_t* out, const std::uint32_t* in, int n) {
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(ALPHA);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i a = _mm256_and_si256(s, alpha);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;  // see-through: nothing changes
        auto* at = reinterpret_cast<__m256i*>(out + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
            _mm256_storeu_si256(at, s);  // opaque: it replaces what lies under
        } else {
            _mm256_storeu_si256(at, overPlain(s, _mm256_loadu_si256(at)));
        }
    }
    return i;
}

__attribute__((target("avx2"))) int blendTintedRow(std::uint32_t* out, const std::uint32_t* in, int n, SDL_Color t) {
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(ALPHA);
    const __m256i tint =
        _mm256_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), zero)) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(at, overTinted(s, _mm256_loadu_si256(at), tint));
    }
    return i;
}

#else

bool available() {
    return false;
}
int blendPlainRow(std::uint32_t*, const std::uint32_t*, int) {
    return 0;
}
int blendTintedRow(std::uint32_t*, const std::uint32_t*, int, SDL_Color) {
    return 0;
}

#endif

}  // namespace engine::wide
