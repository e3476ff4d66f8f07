#include "engine/backend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/AssetStore.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"

namespace {

// A mono 16-bit PCM WAV of the given length in silence.
std::vector<std::uint8_t> wav(double seconds, int rate = 22050) {
    std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate), data = samples * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF"), u32(36 + data), text("WAVE");
    text("fmt "), u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)),
        u32(static_cast<std::uint32_t>(rate) * 2), u16(2), u16(16);
    text("data"), u32(data);
    out.resize(out.size() + data, 0);
    return out;
}

// A sound bundle of the given files, added to the store.
void addSounds(engine::AssetStore& assets, const engine::BundlePacker::Files& files) {
    auto bytes = engine::BundlePacker::pack(files);
    std::string error;
    auto bundle = engine::ContentBundle::open("sounds", bytes, engine::ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle) << error;
    assets.addBundle(bundle);
}

TEST(SdlAudioTest, PlaysBundleClipsSilentlyWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AssetStore assets;
    addSounds(assets, {{"sounds/deal.wav", wav(5)}, {"sounds/broken.ogg", {1, 2, 3}}});

    engine::SdlAudio audio(assets);
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(audio.driver(), "dummy");

    struct Case {
        std::uint64_t source;
        std::string clip;
        bool playing;
    };
    // A clip that is missing or does not decode plays nothing and breaks nothing.
    const std::vector<Case> cases = {
        {1, "deal", true}, {2, "sounds/deal.wav", true}, {3, "nope", false}, {4, "broken", false}};
    for (const Case& c : cases) {
        audio.play(c.source, c.clip, 0.5f, 1, false);
        EXPECT_EQ(audio.isPlaying(c.source), c.playing) << c.clip;
    }
    audio.setVolume(1, 0.2f);
    audio.stop(1);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2));
    // Playing again on a source restarts it on the same channel rather than stacking a second one.
    audio.play(2, "deal", 1, 1, true);
    audio.play(2, "deal", 1, 1, true);
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    unsetenv("SDL_AUDIODRIVER");
}

// Nobody hears the dummy device, so it mixes in long buffers (its thread wakes once per buffer, sound or none);
// a clip still ends, and a looped one plays on, across them.
TEST(SdlAudioTest, TheDummyDeviceMixesLongBuffersWhereClipsStillEndAndLoopsPlayOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AssetStore assets;
    addSounds(assets, {{"sounds/tick.wav", wav(0.05)}});
    engine::SdlAudio audio(assets);
    ASSERT_TRUE(audio.open());
    ASSERT_EQ(audio.driver(), "dummy");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const double bytesPerSecond = double(rate) * channels * SDL_AUDIO_BITSIZE(format) / 8;

    struct Mixes {
        std::atomic<int> count{0};
        std::atomic<int> shortest{1 << 30};  // bytes
    } mixes;
    Mix_SetPostMix(
        [](void* arg, Uint8*, int len) {
            auto* m = static_cast<Mixes*>(arg);
            if (len < m->shortest) m->shortest = len;
            ++m->count;
        },
        &mixes);
    audio.play(1, "tick", 1, 1, false);
    audio.play(2, "tick", 1, 1, true);
    // A whole buffer mixed after the clips began (two counted, the first may have begun before): the short one
    // has played out by then.
    const int from = mixes.count;
    for (int i = 0; i < 1000 && mixes.count < from + 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_GE(mixes.count, from + 2);
    EXPECT_GE(mixes.shortest / bytesPerSecond, 0.25);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPlaying(2));
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
