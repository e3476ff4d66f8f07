/*
 * Plays the slot machine's sounds through sources on five child nodes, found or made in awake().
 * Other components reach the live instance through audioslot(), which is null when there is none.
 * Sounds started through playSound() also change the source's pitch; the two switches mute sources
 * and leave the play calls as they are.
 */
#include "minigames/slots/AudioSlot.h"

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/AudioSource.h"
#include "minigames/slots/SlotAssets.h"

namespace {

AudioSlot* live = nullptr;

// Reuses the source already on that child and adds one only where it is missing, so awake() gets a
// source either way.
engine::Ref<engine::AudioSource> source(engine::Node& root, const char* name) {
    engine::Node& n = root.child(name);
    auto* s = n.get<engine::AudioSource>();
    return engine::Ref<engine::AudioSource>(s ? s : &n.add<engine::AudioSource>());
}

}  // namespace

AudioSlot* AudioSlot::audioslot() {
    return live;
}

void AudioSlot::awake() {
    // The first instance of a visit wins; one left from an unloaded scene is gone by now (onDestroy).
    if (!live) live = this;
    asource = source(node(), "asource");
    acot3 = source(node(), "acot3");
    acot4 = source(node(), "acot4");
    acot5 = source(node(), "acot5");
    fxsource = source(node(), "fxsource");
}

void AudioSlot::start() {
    // The bet clicks are resources of their own; a missing one leaves its clip empty.
    betup = SlotAssets::soundClip("Sounds/betup");
    betdown = SlotAssets::soundClip("Sounds/betdown");
}

void AudioSlot::onDestroy() {
    // Only the live instance clears the pointer; a second one going away must not cut off the
    // first.
    if (live == this) live = nullptr;
}

void AudioSlot::playSound(const std::string& clip, engine::AudioSource& source) {
    source.setClip(clip);
    source.play();
    source.setPitch(0.9f);
}

void AudioSlot::audioSpin() {
    if (asource) playSound(spin, *asource);
}
void AudioSlot::audioWin() {
    if (asource) playSound(win, *asource);
}
void AudioSlot::audioSoundEf() {
    if (fxsource) playSound(soundEf, *fxsource);
}
// The same clip as audioBetup(), but through playSound(), so with the pitch change.
void AudioSlot::audioBetup2() {
    if (asource) playSound(betup, *asource);
}
void AudioSlot::audioBetup() {
    if (!asource) return;
    asource->setClip(betup);
    asource->play();
}
void AudioSlot::audioBetdonw() {
    if (!asource) return;
    asource->setClip(betdown);
    asource->play();
}

engine::AudioSource* AudioSlot::runupSource(int reel) const {
    switch (reel) {
        case 3:
            return acot3.get();
        case 4:
            return acot4.get();
        case 5:
            return acot5.get();
        default:
            return nullptr;
    }
}

engine::Routine AudioSlot::audioRunup(float delay, int reel) {
    co_await engine::seconds(delay);
    if (engine::AudioSource* s = runupSource(reel)) playSound(runup, *s);
}

void AudioSlot::turn_onoffAudio() {
    audioOn = !audioOn;
    if (asource) asource->setMute(!audioOn);
    if (a) a->setActive(audioOn);
    Debug::Log(audioOn ? "on" : "off");
}

void AudioSlot::turn_onoffFxSound() {
    fxSoundOn = !fxSoundOn;
    // The run-up sources are muted together with the effect source; the main source is left to the
    // other switch.
    for (auto* s : {fxsource.get(), acot3.get(), acot4.get(), acot5.get()})
        if (s) s->setMute(!fxSoundOn);
    if (b) b->setActive(fxSoundOn);
    Debug::Log(fxSoundOn ? "on" : "off");
}
