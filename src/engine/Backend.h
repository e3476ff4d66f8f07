#pragma once
// What a backend gives the engine: a window size, input events, a place to show the draw list, text
// measuring and sound. The headless backend serves tests and --headless; the SDL backend serves people.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {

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
};

}  // namespace engine
