#pragma once
// The backend for people: an SDL2 window (or, for screenshots and tests, a picture in memory drawn by SDL's
// software renderer, which needs no display), laid out 1280 units across whatever its width is. It draws the
// draw list with sprites from content bundles or drawn stand-ins, text with DejaVu Sans and a Thai font, plays
// sound through SDL2_mixer and turns SDL input into engine events. No SDL type appears in this header.
// A window's renderer waits for the display's refresh when the driver offers it (vsync()); client code reaches
// the sprites through engine::Backend and never includes this header.
//
//     auto backend = engine::SdlBackend::create({.mode = engine::SdlBackend::Mode::Offscreen});
//     engine::SdlBackend& sdl = *backend;
//     engine::Engine engine(std::move(backend));
//     ...
//     sdl.saveScreenshot("shot.png");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/services/SpriteImage.h"

namespace engine {

class ContentBundle;
class SdlTextMeasurer;

class SdlBackend final : public Backend {
  public:
    enum class Mode {
        Window,     // a resizable window on the display
        Offscreen,  // a picture in memory, drawn by the software renderer
    };
    struct Options {
        Mode mode = Mode::Offscreen;
        int width = 1280, height = 720;  // pixels
        std::string title = "Ferro Club";
        bool sound = true;
    };

    // None when SDL cannot give what the mode needs (a window without a display); `error` says why.
    static std::unique_ptr<SdlBackend> create(const Options& options, std::string* error = nullptr);
    // Whether a window could be opened here: a display is named in the environment (or a video driver is
    // chosen explicitly through SDL_VIDEODRIVER).
    static bool displayNamed();

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Vec2 windowPixels() const override;
    void pollEvents(std::vector<InputEvent>& out) override;
    void present(const DrawList& list) override;
    const TextMeasurer& textMeasurer() const override;
    AudioSink& audio() override;
    void setTextInput(bool on) override;
    // Sprites and sounds are looked up by asset name in the bundles, the last added first.
    void addBundle(std::shared_ptr<ContentBundle> bundle) override;
    void removeBundle(const std::string& bundleName) override;
    // Web images decoded into sprites registered under their names.
    ImageDecoder imageDecoder() override;
    // Decoded on the sprite store's own thread (SpriteStore::prepare).
    void prepareSprites(const std::vector<std::string>& names) override;
    void paintAhead(const std::vector<std::string>& sprites, const std::vector<Vec2>& sizes) override;
    bool takeRepaint() override;
    // A window waits on its display connection; offscreen there is nothing to wait for and it returns at once.
    bool waitForEvents(double seconds) override;
    void wake() override;
    bool vsync() const override;

    Mode mode() const;
    // The renderer SDL chose ("opengl", "software", ...).
    std::string rendererName() const;
    // A window a person can see: not offscreen, and not on SDL's dummy or offscreen video drivers.
    bool visible() const;
    // Offscreen: a new picture of that size; window: asks the window for it.
    void resize(int width, int height);

    // Changed-area drawing (on unless switched off): where the renderer keeps its pixels between frames (SDL's
    // software renderer), a new draw list redraws and shows only the places where it differs from the one on
    // screen (engine::changedArea); a new size, an uncovered window, a picture that arrives or a change that
    // reaches over most of the window draws it all.
    void setChangedAreaDrawing(bool on);
    // The pixels drawn so far, counted in whole windows (a full frame adds 1): the frame report's redrawn share.
    double redrawnWindows() const;

    // The last presented frame.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
        std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    };
    Pixels readPixels() const;
    // Writes the last presented frame as a PNG; false (and the reason in the log) when it could not.
    bool saveScreenshot(const std::string& path) const;

    // PNG or JPEG bytes registered as the sprite `name`; false when they do not decode.
    bool addSprite(const std::string& name, const std::vector<std::uint8_t>& encoded);
    // Whether `name` draws a picture (from a bundle or registered) rather than a stand-in.
    bool hasSprite(const std::string& name) const;

    const SdlTextMeasurer& sdlTextMeasurer() const;
    // Kept text textures, for checking the cache.
    std::size_t textTextureCount() const;
    // Bytes of pictures kept for turning in software, for checking their cap.
    std::size_t turnSourceBytes() const;
    // Bytes of pictures decoded from the bundles (SpriteStore::bundleBytes), for checking their bound.
    std::size_t pictureBytes() const;
    // Turned pictures kept sampled for a frame that shows them at several places (SdlRenderer::sharedTurnCount).
    std::size_t sharedTurnCount() const;
    // Turned pictures kept laid over one another, for places that show them so (SdlRenderer::composedTurnCount).
    std::size_t composedTurnCount() const;
    // Changed areas drawn over kept pixels of what lies beneath their ambient decorations
    // (SdlRenderer::underlayRestores).
    std::size_t underlayRestores() const;
    // Changed areas, or parts of them, drawn around a skewed picture's opaque core, and around an upright one's
    // (SdlRenderer::skewedCoreAreas, uprightCoreAreas).
    std::size_t skewedCoreAreas() const;
    std::size_t uprightCoreAreas() const;
    // Changed areas drawn without the pixels of a core that shows what it showed (SdlRenderer::heldCoreAreas).
    std::size_t heldCoreAreas() const;
    // Stand-ins painted so far in the frames that showed them (SdlRenderer::paintedWhileDrawing).
    std::size_t paintedWhileDrawing() const;

  private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
