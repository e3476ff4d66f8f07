#pragma once
// SoftBlend's rows eight pixels at a time, on a CPU that has AVX2 (asked once, at run time): the very arithmetic
// of its four-pixel rows, lane for lane, so that a row comes out the same to the bit whichever drew it. Only
// SoftBlend calls these; what they leave of a row (fewer than eight pixels) it blends itself.
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine::wide {

// Whether this CPU has the instructions; whether wide rows are allowed (they are unless a test or a benchmark
// turns them off to look at the four-pixel rows).
bool available();
void allow(bool allowed);
bool allowed();

// Blends the row's leading pixels in groups of eight over `out`; returns how many it blended (a multiple of 8).
// A group wholly see-through is not written, as SoftBlend's own rows leave it.
int blendPlainRow(std::uint32_t* out, const std::uint32_t* in, int n);
int blendTintedRow(std::uint32_t* out, const std::uint32_t* in, int n, SDL_Color tint);

}  // namespace engine::wide
