#pragma once
// Untextured rectangles filled by our own hand into a software target's pixels: the dim layers behind finish,
// showdown and chat panels cover much of the window, and SDL's blended fill costs about 5 ns a pixel. Each pixel
// comes out exactly as SDL's software renderer's blended fill leaves it: every channel the colour's share
// (premultiplied, rounded down) plus what lies beneath times (255 - alpha) / 255, rounded down; an XRGB pixel's
// top byte cleared. Four pixels at a time.
//
//     SDL_RenderFlush(renderer);  // what was drawn before lies underneath
//     fillBlended(target, clip, rect, colour);
#include <SDL2/SDL.h>

namespace engine {

// Whether fillBlended writes into surfaces of this format (32-bit, red in bits 16-23, blue in bits 0-7, with or
// without alpha).
bool fillsOnto(const SDL_Surface* target);

// Lays `colour` over the target's pixels inside `rect`, the clip and the target.
void fillBlended(SDL_Surface* target, SDL_Rect clip, SDL_Rect rect, SDL_Color colour);

}  // namespace engine
