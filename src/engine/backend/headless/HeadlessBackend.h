#pragma once
// The backend without a window: events come from a queue that tests fill, the last draw list is kept so tests
// can ask what is on screen, and sound is recorded instead of played. It draws no pictures: content bundles are
// not kept, and web images are read only for their size.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/ChangedArea.h"

namespace engine {

class HeadlessAudio final : public AudioSink {
  public:
    struct Played {
        std::uint64_t source;
        std::string clip;
        float volume;
        bool loop;
    };
    void play(std::uint64_t source, const std::string& clip, float volume, float pitch, bool loop) override;
    void stop(std::uint64_t source) override;
    void setVolume(std::uint64_t source, float volume) override;
    bool isPlaying(std::uint64_t source) const override;
    void tick(double seconds) override;

    // A clip without a known length plays until stopped.
    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    const std::vector<Played>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

  private:
    struct Playing {
        std::string clip;
        double remaining;  // < 0: until stopped
        bool loop;
    };
    std::vector<Played> played_;
    std::map<std::uint64_t, Playing> playing_;
    std::map<std::string, double> lengths_;
};

class HeadlessBackend final : public Backend {
  public:
    explicit HeadlessBackend(Vec2 windowPixels = {1280, 720}) : pixels_(windowPixels) {}

    Vec2 windowPixels() const override { return pixels_; }
    void setWindowPixels(Vec2 p) {
        pixels_ = p;
        redrawAll_ = true;
    }
    void pollEvents(std::vector<InputEvent>& out) override;
    // Keeps the list, and the one before it for lastChangedArea.
    void present(const DrawList& list) override;
    const TextMeasurer& textMeasurer() const override { return *measurer_; }
    AudioSink& audio() override { return audio_; }
    void setTextInput(bool on) override { textInput_ = on; }
    void addBundle(std::shared_ptr<ContentBundle>) override {}
    void removeBundle(const std::string&) override {}
    ImageDecoder imageDecoder() override { return decodeImageHeader; }
    // Decodes nothing; keeps the names, in their order, for a test to read.
    void prepareSprites(const std::vector<std::string>& names) override {
        prepared_.insert(prepared_.end(), names.begin(), names.end());
    }
    const std::vector<std::string>& preparedSprites() const { return prepared_; }
    // Paints nothing; keeps each sprite asked for at each size (screen units), in their order.
    struct PaintAsked {
        std::string sprite;
        Vec2 size;
    };
    void paintAhead(const std::vector<std::string>& sprites, const std::vector<Vec2>& sizes) override {
        for (const Vec2& size : sizes)
            for (const std::string& sprite : sprites) paintAsked_.push_back({sprite, size});
    }
    const std::vector<PaintAsked>& paintAsked() const { return paintAsked_; }
    // Never blocks: whether a pushed event is waiting.
    bool waitForEvents(double) override { return !queue_.empty(); }

    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    const DrawList& lastDrawList() const { return last_; }
    // What a backend drawing changed areas would redraw for the last present, every item before it counted as
    // settled (whole for the first one and after a new window size). Worked out when asked: most tests never ask.
    ChangedArea lastChangedArea() const;
    std::size_t framesPresented() const { return presented_; }
    HeadlessAudio& headlessAudio() { return audio_; }
    bool textInputOn() const { return textInput_; }
    // Tests may measure text as a real font would; the measurer must outlive the backend.
    void setTextMeasurer(const TextMeasurer* m) { measurer_ = m ? m : &approximate_; }

  private:
    Vec2 pixels_;
    std::deque<InputEvent> queue_;
    DrawList last_, before_;
    bool redrawAll_ = true, lastWhole_ = true;
    std::size_t presented_ = 0;
    ApproximateTextMeasurer approximate_;
    const TextMeasurer* measurer_ = &approximate_;
    HeadlessAudio audio_;
    bool textInput_ = false;
    std::vector<std::string> prepared_;
    std::vector<PaintAsked> paintAsked_;
};

}  // namespace engine
