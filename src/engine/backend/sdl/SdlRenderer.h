#pragma once
// Draws a draw list with an SDL renderer: screen units scaled by window width / 1280, sprites from the sprite
// store (the double-size pictures when a unit is more than a pixel) or painted in code (StandIns), text from
// textures kept by text, pixel size and style (a 28 px line costs tens of microseconds to lay out and render;
// drawing a kept texture costs almost nothing).
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/backend/sdl/StandIns.h"

namespace engine {

class FontSet;
class SpriteStore;

class SdlRenderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, FontSet& fonts, SpriteStore& sprites);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the backdrop colour and draws every item; the caller presents.
    void render(const DrawList& list, int pixelWidth, int pixelHeight);

    std::size_t textTextureCount() const { return texts_.size(); }
    std::size_t standInTextureCount() const { return standIns_.size(); }
    // Pixels per screen unit of the last frame.
    float scale() const { return scale_; }
    // The last frame drew a turned picture as triangles because its turn was new; drawn again, the kept turned
    // copy takes their place.
    bool provisional() const { return provisional_; }

  private:
    struct Kept {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0, baseline = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
    };
    void drawRect(const DrawItem& item);
    void drawSprite(const DrawItem& item);
    void drawText(const DrawItem& item);
    void pushClip(const DrawItem& item);
    void popClip();
    void applyClip();
    // A textured (or plain, without texture) quad of the item's rectangle, cut by its fill.
    void drawQuad(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, bool opaque = false);
    // Whether the item is an opaque picture, drawn whole and upright, over every pixel of the window.
    bool coversOpaquely(const DrawItem& item, int pixelWidth, int pixelHeight);
    // A skewed item: part `src` of the texture (or its plain colour) mapped onto its four corners
    // (SdlSkewed.cpp).
    void drawSkewed(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const DrawItem& item, SDL_Color col);
    // A kept texture drawn unscaled, centred on the item (its size is the item's, give or take rounding).
    void drawKept(const Kept& kept, const DrawItem& item);
    Kept* standIn(const DrawItem& item, int w, int h);
    // The picture (part `src` of `surface`) scaled to w x h and turned by the item's angle, made once and kept:
    // the software renderer draws turned triangles far slower than it copies a kept picture.
    Kept* turned(const std::string& key, SDL_Surface* surface, SDL_Rect src, int w, int h, float degrees);
    Kept keep(SDL_Surface* s);
    // True when the same turned picture was asked for in the previous frame as well.
    bool steady(const std::string& key);
    void evict();

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    SpriteStore& sprites_;
    StandIns standIns;
    float scale_ = 1;
    unsigned paintGeneration_ = 0;
    bool provisional_ = false;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Rect> clips_;
    std::unordered_map<std::string, Kept> texts_, standIns_, turned_;
    std::unordered_map<std::string, std::uint64_t> lastAsked_;
};

}  // namespace engine
