#pragma once
// Pictures drawn in code for sprites that no bundle holds: what a registered sprite painter paints for the name
// (engine::SpritePainters), else a quiet stand-in, a plain rounded panel that names its sprite only with the
// developer setting. They are drawn at the size they are shown, so edges and letters stay sharp.
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/PaintTarget.h"

namespace engine {

class FontSet;

// Letters for painters from the backend's fonts. Kept by text, size and weight: a deck of cards draws the same
// suit glyphs again and again.
class SdlGlyphSource final : public GlyphSource {
  public:
    explicit SdlGlyphSource(FontSet& fonts) : fonts_(fonts) {}
    std::shared_ptr<const GlyphMask> ink(std::string_view utf8, int pixelSize, bool bold) const override;

  private:
    static constexpr std::size_t MAX_KEPT = 512;
    FontSet& fonts_;
    mutable std::map<std::string, std::shared_ptr<const GlyphMask>, std::less<>> kept_;
};

class StandIns {
  public:
    explicit StandIns(FontSet& fonts) : glyphs_(fonts) {}

    // A new ARGB8888 surface of w x h pixels; the caller frees it. `tinted`: the sprite is shown with a colour
    // other than white, which multiplies the picture, so a stand-in is drawn in light greys for the tint to colour.
    SDL_Surface* draw(std::string_view spriteName, int w, int h, bool tinted);
    // The quiet stand-in alone, whatever the painters could draw.
    void quiet(std::string_view spriteName, PaintTarget& out, bool tinted);

    const GlyphSource& glyphs() const { return glyphs_; }
    static SDL_Surface* surfaceOf(const PaintTarget& picture);

  private:
    SdlGlyphSource glyphs_;
};

}  // namespace engine
