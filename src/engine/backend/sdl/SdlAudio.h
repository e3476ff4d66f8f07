#pragma once
// Sound through SDL2_mixer: each engine audio source plays on a mixer channel; clips are OGG or WAV assets of the
// content bundles, decoded once. Without a sound device it opens SDL's dummy driver, which plays in silence;
// when even that fails every call does nothing and nothing counts as playing.
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace engine {

class AssetStore;

class SdlAudio final : public AudioSink {
  public:
    explicit SdlAudio(const AssetStore& assets);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::uint64_t source, const std::string& clip, float volume, float pitch, bool loop) override;
    void stop(std::uint64_t source) override;
    void setVolume(std::uint64_t source, float volume) override;
    bool isPlaying(std::uint64_t source) const override;

    bool open() const { return open_; }
    // The driver in use ("pulseaudio", "dummy", ...), empty when closed.
    const std::string& driver() const { return driver_; }

  private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelOf(std::uint64_t source) const;

    const AssetStore& assets_;
    bool open_ = false;
    bool subsystem_ = false;
    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    unsigned generation_ = 0;
    std::vector<std::uint64_t> owners_;  // by channel: the source that last started it
};

}  // namespace engine
