/*
 * Passes playback on to the backend's audio sink under id(), keeping clip, volume, mute and pitch
 * here. Volume and mute changes are sent to the sink at once, while play hands over all settings
 * together.
 */
#include "engine/widgets/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {
// Looked up at each use and never stored, so a source destroyed after its engine finds null and
// does nothing.
AudioSink* sink() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->backend().audio() : nullptr;
}
// One-shots play on a channel of their own so they do not cut the source's clip.
constexpr std::uint64_t ONE_SHOT_BIT = 1ull << 63;
}  // namespace

AudioSource::~AudioSource() {
    if (AudioSink* s = sink()) s->stop(id());
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (AudioSink* s = sink()) s->setVolume(id(), effectiveVolume());
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    if (AudioSink* s = sink()) s->setVolume(id(), effectiveVolume());
}

void AudioSource::play() {
    if (clip_.empty() || !activeAndEnabled()) return;
    if (AudioSink* s = sink()) s->play(id(), clip_, effectiveVolume(), pitch_, loop_);
}

void AudioSource::stop() {
    // Addresses the clip's channel only; no stop goes to the one-shot channel.
    if (AudioSink* s = sink()) s->stop(id());
}

bool AudioSource::isPlaying() const {
    AudioSink* s = sink();
    return s && s->isPlaying(id());
}

// The volume is scaled by the source's own, so 0.5 on a source at 0.8 plays at 0.4. It is fixed at
// the start, as setVolume and setMute address the other channel.
void AudioSource::playOneShot(const std::string& clip, float volume) {
    if (clip.empty() || !activeAndEnabled()) return;
    if (AudioSink* s = sink())
        s->play(id() | ONE_SHOT_BIT, clip, mute_ ? 0 : std::clamp(volume, 0.0f, 1.0f) * volume_, pitch_, false);
}

}  // namespace engine
