#pragma once
// What a backend gives the engine: a window size, input events, a place to show the draw list, text
// measuring, sound, and the pictures that draw the sprites (content bundles, web images). The headless backend
// serves tests and --headless; the SDL backend serves people.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/services/SpriteImage.h"

namespace engine {

class ContentBundle;

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width in screen units of one line of plain UTF-8 text at the given font size.
    virtual float width(std::string_view utf8, float fontSize, bool bold = false) const = 0;
    virtual float lineHeight(float fontSize) const { return fontSize * 1.2f; }
    // Byte offsets where a wrapped line may begin (sorted, inside the text). The default breaks after blanks;
    // a backend with a dictionary adds the word boundaries of scripts written without blanks (Thai).
    virtual std::vector<std::size_t> lineBreaks(std::string_view utf8) const;
};

// Without fonts: every character is half the font size wide; combining marks take no room.
class ApproximateTextMeasurer final : public TextMeasurer {
  public:
    float width(std::string_view utf8, float fontSize, bool bold = false) const override;
};

// Sound playback by source. Clip names are asset names; volume 0..1.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    virtual void play(std::uint64_t source, const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(std::uint64_t source) = 0;
    virtual void setVolume(std::uint64_t source, float volume) = 0;
    virtual bool isPlaying(std::uint64_t source) const = 0;
    // Advances playback by a frame's time (finished clips stop playing).
    virtual void tick(double seconds) {}
};

class Backend {
  public:
    virtual ~Backend() = default;
    // The window (or virtual screen) size in pixels; the layout is 1280 units across it.
    virtual Vec2 windowPixels() const = 0;
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual void present(const DrawList& list) = 0;
    virtual const TextMeasurer& textMeasurer() const = 0;
    virtual AudioSink& audio() = 0;
    // Text entry started or ended (an on-screen keyboard or IME may follow it).
    virtual void setTextInput(bool on) {}

    // Sprites and sounds are looked up by asset name in the added bundles, the last added first.
    virtual void addBundle(std::shared_ptr<ContentBundle> bundle) = 0;
    virtual void removeBundle(const std::string& bundleName) = 0;
    // How engine::Http turns web images into sprites; valid while the backend lives.
    virtual ImageDecoder imageDecoder() = 0;
    // Sprites about to be shown (a slot's win lines, once its answer is in): a backend that decodes pictures may
    // decode these ahead, away from the frames, so that their first showing costs no decoding.
    virtual void prepareSprites(const std::vector<std::string>& names) {}
    // Sprites painted in code (a deck's faces) that the screen is about to show upright and untinted at each of
    // these sizes, in screen units (a showdown's rows): a backend that paints them may paint them ahead, in time
    // frames leave over, and keep them until they are shown, so that the frame that shows them paints none.
    virtual void paintAhead(const std::vector<std::string>& sprites, const std::vector<Vec2>& sizes) {}

    // Whether the shown picture must be drawn again although the draw list did not change: the window was
    // uncovered or resized, or a picture that a sprite name refers to arrived. Asking clears it.
    virtual bool takeRepaint() { return false; }
    // Blocks until an input event is waiting, wake() was called or the time has passed, and says whether one of
    // the first two ended it. A backend that cannot block returns at once (the caller sleeps the rest, on
    // MainThread::waitForWake).
    virtual bool waitForEvents(double seconds) { return false; }
    // Ends the waitForEvents running now, or the next one, at once. Any thread (engine::MainThread::wake calls
    // it); it only signals.
    virtual void wake() {}
    // Whether presenting waits for the display's refresh.
    virtual bool vsync() const { return false; }
};

}  // namespace engine
