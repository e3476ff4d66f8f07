#pragma once
// Decoded pictures by sprite name: from the content bundles (PNG or JPEG through SDL2_image) or registered as they
// arrive (web images). A name found nowhere is remembered as missing until the bundles change, so a missing
// sprite costs one look-up, not one per frame.
//
// A sprite may come in two sizes: "name" drawn for one pixel per screen unit and "name@2x" at twice that size
// (the art bundles pack them apart). The renderer says which it prefers; the other is taken when only it exists.
#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SoftBlend.h"
#include "engine/services/SpriteImage.h"

namespace engine {

class AssetStore;

// One decoded picture and the part of it the sprite shows. The texture is made by the renderer on first use.
struct SdlPicture {
    SDL_Surface* surface = nullptr;
    SDL_Rect rect{};
    SDL_Texture* texture = nullptr;
    // Every pixel of `rect` is opaque: drawn untinted and unfaded it is copied, not blended.
    bool opaque = false;
    // How far from the middle of `rect` any pixel shows once smoothed, as a share of its larger side (see
    // SpriteStore::inkReach); found on first use.
    std::optional<float> inkReach;
    std::optional<bool> faintEdges;  // SpriteStore::faintEdges of `rect`, found on first use
    // Per row of `rect`, its longest run of opaque pixels (columns from the rect's left edge); found by the renderer
    // on first use.
    std::optional<std::vector<BlendSource::Ink>> solidRows;
    std::uint64_t lastFound = 0;    // the store's clock (SpriteStore::setNow) when it was last asked for
    std::uint64_t textureUsed = 0;  // the renderer's frame when SDL last drew from `texture`
    // The bytes of its pixels, its texture's counted as the same again.
    std::size_t bytes() const;
    SdlPicture() = default;
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;
    ~SdlPicture();
};

class SpriteStore {
  public:
    explicit SpriteStore(const AssetStore& assets);
    ~SpriteStore();
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    static constexpr const char* DOUBLE_SUFFIX = "@2x";

    // None when no bundle has a picture of that name (in either size) and none was registered.
    std::shared_ptr<SdlPicture> find(const std::string& name);
    // Pictures about to be shown, decoded ahead from the bundles on a thread of the store's own, one after
    // another: each is taken in by the first find() after it is done, so that its first showing costs no
    // decoding (a 1005 x 603 picture takes 10 ms). One decoded already, registered, missing or on its way is left
    // as it is; one asked for before it is done is decoded then, as ever.
    void prepare(const std::vector<std::string>& names);
    // Names prepared and not yet taken in.
    std::size_t preparing() const;
    void setPreferDouble(bool on);
    bool prefersDouble() const { return preferDouble_; }
    void add(const std::string& name, std::shared_ptr<SdlPicture> picture);
    void remove(const std::string& name);
    // Drops every texture (the renderer that made them is going).
    void releaseTextures();
    // Drops the textures SDL has not drawn from since the renderer's frame `frame`: their pictures keep their
    // pixels, from which a texture is made again at once when SDL draws one.
    void releaseTexturesUnusedSince(std::uint64_t frame);

    // The clock that look-ups stamp pictures with (the renderer's frame).
    void setNow(std::uint64_t now) { now_ = now; }
    // Drops pictures taken from the bundles whose sprite name (either size) `shown` does not hold, the longest
    // unused first, while such pictures hold more than `keepBytes`; one that something else still holds stays.
    // A dropped picture is decoded again when it is next asked for; one not shown that stays loses its texture.
    // The renderer calls it with the sprites of a
    // frame that draws the whole window, so that a screen left behind (its backdrop alone is several megabytes)
    // does not stay decoded beside the next one. Returns the bytes dropped.
    std::size_t dropUnshown(const std::function<bool(std::string_view)>& shown, std::size_t keepBytes);
    // What the pictures taken from the bundles hold (SdlPicture::bytes).
    std::size_t bundleBytes() const;

    // Whether every pixel of the part of an ARGB8888 surface is opaque.
    static bool fullyOpaque(SDL_Surface* s, SDL_Rect part);
    // The farthest any pixel of the part that is not fully transparent lies from the part's middle, a texel's
    // smoothing beyond it included, with x as a share of the part's width and y of its height: drawn at any size,
    // turned or not, the picture shows nothing farther from its middle than this times its larger side. Negative
    // for a surface that is not ARGB8888.
    static float inkReach(SDL_Surface* s, SDL_Rect part);
    // Whether every pixel on the border of the part of an ARGB8888 surface is see-through or nearly so (alpha
    // at most FAINT_EDGE_ALPHA): a soft glow whose gradient ends at its edge.
    static constexpr std::uint32_t FAINT_EDGE_ALPHA = 8;
    static bool faintEdges(SDL_Surface* s, SDL_Rect part);
    // PNG or JPEG bytes into a picture, none when they do not decode.
    static std::shared_ptr<SdlPicture> decode(const std::vector<std::uint8_t>& bytes);
    // For engine::Http: decodes a web image into a sprite and registers it under its name (the address).
    ImageDecoder imageDecoder();

  private:
    std::shared_ptr<SdlPicture> fromBundles(const std::string& assetName);
    // What find gave for a name since the pictures or the preferred size last changed: the entry of added_ or
    // fromBundles_ (none: neither size found). A frame asks for each of its sprites once or more; each look-up then
    // costs one hash of the name, where a look-up afresh builds the double-size name and searches three maps.
    struct Found {
        const std::shared_ptr<SdlPicture>* picture = nullptr;
        bool fromBundles = false;
    };
    void forgetFound();
    // The last few answers of find, by name: a frame asks for the same few again and again (the reach of a turning
    // wheel's ink in its old and its new place), each then without a hash of the name or a search.
    struct Recent {
        bool known = false;
        std::string name;
        Found found;
    };
    static constexpr std::size_t RECENT_NAMES = 4;
    std::shared_ptr<SdlPicture> answer(const Found& found) const;
    void remember(const std::string& name, const Found& found);
    static constexpr std::size_t FOUND_NAMES = 4096;  // beyond it the answers are forgotten and found again

    const AssetStore& assets_;
    bool preferDouble_ = false;
    std::map<std::string, std::shared_ptr<SdlPicture>, std::less<>> added_, fromBundles_;
    std::set<std::string, std::less<>> missing_;
    std::unordered_map<std::string, Found> found_;
    std::array<Recent, RECENT_NAMES> recent_;
    std::size_t recentNext_ = 0;
    unsigned generation_ = 0;
    std::uint64_t now_ = 0;
    // The decoding thread of prepare() and what passes to and from it, made on first use.
    struct Ahead;
    std::unique_ptr<Ahead> ahead_;
    // Takes in the pictures the thread has done.
    void takeAhead();
};

}  // namespace engine
