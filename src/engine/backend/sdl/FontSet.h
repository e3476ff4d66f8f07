#pragma once
// The fonts text is drawn with: DejaVu Sans for Latin and Vietnamese, a TLWG font for Thai. A run of text is cut
// into segments by script and each segment uses its own font (DejaVu has no Thai letters); the segments share one
// baseline. Fonts are opened per pixel size and kept, from each font file's bytes read once: a frame that shows
// new sizes (a finish panel's rows, a hand's faces) opens several without touching the file system.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

class FontSet {
  public:
    enum class Face { Latin, Thai };
    struct Segment {
        std::string_view text;
        Face face;
    };

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no Latin font was found: text is then measured approximately and not drawn.
    bool available() const { return !latinPath_.empty(); }
    const std::string& latinPath() const { return latinPath_; }
    const std::string& thaiPath() const { return thaiPath_; }

    // Thai letters go to the Thai font; spaces, digits, punctuation and combining marks stay with the segment
    // they follow; anything else goes to the Latin font.
    static std::vector<Segment> segments(std::string_view utf8);

    // None when the face's file is missing or the size is out of range.
    TTF_Font* font(Face face, int px, bool bold = false, bool italic = false);

    // Advance width in pixels of the run at that pixel size.
    int widthPx(std::string_view utf8, int px, bool bold = false, bool italic = false);
    // Top of the Latin font box to its baseline, and the box height, in pixels.
    int ascentPx(int px);
    int heightPx(int px);

    // The run in white on a transparent ARGB8888 surface with room for every mark above and below; `baseline`
    // receives the baseline row. None for empty text or without fonts. The caller frees the surface.
    SDL_Surface* renderLine(std::string_view utf8, int px, bool bold, bool italic, int* baseline);

  private:
    using Key = std::tuple<int, int, bool, bool>;
    SDL_Surface* renderSegment(TTF_Font* f, std::string_view text, int* baseline);
    std::string latinPath_, latinBoldPath_, thaiPath_, thaiBoldPath_;
    std::map<Key, TTF_Font*> fonts_;
    // The bytes of each font file opened so far, by path (empty: it could not be read); they outlive its fonts.
    std::map<std::string, std::vector<char>> files_;
    // A font of the file at that size, from its bytes.
    TTF_Font* open(const std::string& path, int px);
    bool ttfReady_ = false;
};

}  // namespace engine
