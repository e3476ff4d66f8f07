#pragma once
// engine::Underlay: what lies beneath a window's ambient decorations (the felt, a seat's halo and the cards beside
// it under its turning rays), kept as pixels of the places where it was drawn. The rays are shown anew twenty times
// a second while all beneath them holds still: an area where only they and what lies above them changed starts
// from the kept pixels instead of copying the felt and blending the halo again, whose rows have long left the
// cache by the next showing. A place's pixels are kept in rows of its own width, one after the other.
//
// A place is kept with the items drawn before the first ambient item that reaches into it and reach into it
// themselves (and every clip before that one). Its pixels hold while those items are the same and settled: drawn
// cut to any area inside the place, they give the same pixels there, so restoring them equals drawing them.
//
//     const std::vector<PixelReach> reaches = PixelReach::ofAll(list, scale);
//     if (auto from = underlay.restore(target, area, list, settled, reaches, frame)) { /* draw from *from on */ }
//     else if (auto beneath = underlay.worthKeeping(area, list, settled, reaches, frame)) { /* keep() at ->first */ }
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

// Where an item can put pixels on the target: its reach at `scale` pixels a unit, with the pixel or two a smoothed
// picture spreads past its box.
struct PixelReach {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static PixelReach of(const DrawItem& item, float scale);
    // Each item's of a list, in its order.
    static std::vector<PixelReach> ofAll(const DrawList& list, float scale);
    // Whether it can put pixels inside the pixel rectangle.
    bool into(const SDL_Rect& pixels) const {
        return !(x1 <= pixels.x || y1 <= pixels.y || x0 >= pixels.x + pixels.w || y0 >= pixels.y + pixels.h);
    }
};

// The items beneath the first ambient item that reaches into a place.
struct Beneath {
    std::size_t first = 0;        // the first ambient item reaching into the place
    std::vector<DrawItem> items;  // the items before it that reach into the place, and every clip before it
};

class Underlay {
  public:
    // An area is kept the second time it is drawn with nothing kept for it (within UNUSED_FRAMES): a changed area
    // that moves each frame (a card flying past a seat) is not copied for nothing.
    static constexpr std::size_t MAX_PLACES = 16, MAX_SEEN = 32;
    static constexpr std::size_t MAX_BYTES = 8u << 20;
    // A place no frame restored or kept for this many frames goes.
    static constexpr std::uint64_t UNUSED_FRAMES = 120;

    // When a kept place holds the whole area and what lies beneath there is still what was kept, copies the kept
    // pixels of the area into the target and returns the first item to draw over them. A place found stale goes.
    std::optional<std::size_t> restore(SDL_Surface* target, const SDL_Rect& area, const DrawList& list,
                                       const std::vector<bool>* settled, const std::vector<PixelReach>& reaches,
                                       std::uint64_t frame);
    // What to keep of an area about to be drawn whole: none when no ambient item reaches into it, nothing lies
    // beneath, a clip is open or an item beneath is still moving, or when the area is not yet worth keeping.
    std::optional<Beneath> worthKeeping(const SDL_Rect& area, const DrawList& list, const std::vector<bool>* settled,
                                        const std::vector<PixelReach>& reaches, std::uint64_t frame);
    // Keeps the target's pixels of `area`, drawn up to (not including) item `beneath.first`.
    void keep(SDL_Surface* target, const SDL_Rect& area, Beneath beneath, std::uint64_t frame);
    // Forgets every place (a frame that draws the whole window, a new target).
    void clear();
    // Drops the places unused for UNUSED_FRAMES.
    void evict(std::uint64_t frame);

    std::size_t places() const { return places_.size(); }
    std::size_t bytes() const;
    // Areas restored from kept pixels so far.
    std::size_t restores() const { return restores_; }

  private:
    struct Place {
        SDL_Rect rect{};
        Beneath beneath;
        std::vector<std::uint32_t> pixels;  // rect.w a row
        std::uint64_t lastUsed = 0;
    };
    struct Target {
        int w = 0, h = 0;
        Uint32 format = 0;
        bool operator==(const Target&) const = default;
    };
    bool sameTarget(const SDL_Surface* target);

    Target target_;
    std::vector<Place> places_;
    // Areas drawn lately with nothing kept for them, and the last frame that drew each.
    struct Seen {
        SDL_Rect rect;
        std::uint64_t frame;
    };
    std::vector<Seen> seen_;
    std::size_t restores_ = 0;
};

}  // namespace engine
