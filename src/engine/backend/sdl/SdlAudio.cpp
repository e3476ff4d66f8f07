#include "engine/backend/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"
#include "engine/backend/sdl/AssetStore.h"

namespace engine {

namespace {
constexpr int CHANNELS = 32;

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A sound device mixes 1024 frames at a time (23 ms: a button's sound follows the click). Nobody hears the dummy
// device, whose thread wakes once per buffer whether anything plays or not: its buffers are 16 times as long, so a
// still window's sound costs it under three wakes a second.
constexpr int DEVICE_FRAMES = 1024;
constexpr int DUMMY_FRAMES = 16384;

bool openMixer() {
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, dummy ? DUMMY_FRAMES : DEVICE_FRAMES) == 0;
}

// Whether a sound server or card is visible at all; asking the drivers without one fills stderr with their
// complaints before they give up.
bool soundDeviceLikely() {
    std::error_code ec;
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
                       std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec));
}
}  // namespace

SdlAudio::SdlAudio(const AssetStore& assets) : assets_(assets) {
    if (soundDeviceLikely()) {
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        open_ = subsystem_ && openMixer();
    }
    if (!open_) {
        // No device (a server, a container): the dummy driver accepts the sound and plays nothing.
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        std::string previous = before ? before : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, before ? previous.c_str() : nullptr);
        open_ = subsystem_ && openMixer();
    }
    if (!open_) {
        Log::warning(std::string("No sound: ") + Mix_GetError());
        return;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    Mix_Init(MIX_INIT_OGG);
    owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(CHANNELS)), 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (generation_ != assets_.generation()) generation_ = assets_.generation(), missing_.clear();
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (missing_.count(clip)) return nullptr;
    Mix_Chunk* c = nullptr;
    if (auto asset = assets_.find(clip, BundleAsset::SOUND); asset && asset->bytes && !asset->bytes->empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(asset->bytes->data(), static_cast<int>(asset->bytes->size()));
        c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!c) Log::warning("Sound " + clip + " did not decode: " + Mix_GetError());
    } else {
        Log::warning("No sound named " + clip);
    }
    if (!c) {
        missing_.insert(clip);
        return nullptr;
    }
    chunks_[clip] = c;
    return c;
}

int SdlAudio::channelOf(std::uint64_t source) const {
    for (std::size_t ch = 0; ch < owners_.size(); ++ch)
        if (owners_[ch] == source && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

void SdlAudio::play(std::uint64_t source, const std::string& clip, float volume, float pitch, bool loop) {
    // SDL_mixer has no pitch control; clips play at their own speed.
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = channelOf(source);
    if (ch >= 0) Mix_HaltChannel(ch);
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0 || static_cast<std::size_t>(ch) >= owners_.size()) return;
    owners_[static_cast<std::size_t>(ch)] = source;
    Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::stop(std::uint64_t source) {
    if (!open_) return;
    for (std::size_t ch = 0; ch < owners_.size(); ++ch)
        if (owners_[ch] == source) {
            Mix_HaltChannel(static_cast<int>(ch));
            owners_[ch] = 0;
        }
}

void SdlAudio::setVolume(std::uint64_t source, float volume) {
    if (!open_) return;
    for (std::size_t ch = 0; ch < owners_.size(); ++ch)
        if (owners_[ch] == source) Mix_Volume(static_cast<int>(ch), mixVolume(volume));
}

bool SdlAudio::isPlaying(std::uint64_t source) const {
    return open_ && channelOf(source) >= 0;
}

}  // namespace engine
