#pragma once
// Pictures drawn in code for sprites whose art is missing: a playing card from its rank and suit when the name
// reads as a card (see CardFace), otherwise a rounded panel in a colour chosen by the name, labelled with it.
// They are drawn at the size they are shown, so edges and letters stay sharp.
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/sdl/CardFace.h"

namespace engine {

class FontSet;
struct StandInInk;

class StandIns {
  public:
    explicit StandIns(FontSet& fonts) : fonts_(fonts) {}

    // A new ARGB8888 surface of w x h pixels; the caller frees it. `tinted`: the sprite is shown with a colour
    // other than white, which multiplies the picture, so a panel is drawn in light greys for the tint to colour.
    SDL_Surface* draw(std::string_view spriteName, int w, int h, bool tinted);
    SDL_Surface* card(const CardFace& face, int w, int h);
    SDL_Surface* panel(std::string_view spriteName, int w, int h, bool tinted);

  private:
    FontSet& fonts_;
    std::map<std::string, std::shared_ptr<const StandInInk>> inks_;
};

}  // namespace engine
