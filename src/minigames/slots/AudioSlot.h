#pragma once
// The slot machine's sounds on five sources of its own: the main source (spin, win, bet clicks), the effect
// source (the bonus-reel effect) and the run-up sources of reels 3, 4 and 5. Two switches mute the main sounds and
// the effect sounds; both are on whenever the scene loads and neither is stored.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine

class AudioSlot : public engine::Behaviour {
  public:
    // The live instance the other slot components play through; none when no slot scene is loaded.
    static AudioSlot* audioslot();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Sets the clip, starts the source, then sets its pitch to 0.9, which the source keeps for later sounds.
    static void playSound(const std::string& clip, engine::AudioSource& source);

    void audioSpin();
    void audioWin();
    void audioSoundEf();
    void audioBetup2();
    // The bet clicks of the bet buttons: clip and start only.
    void audioBetup();
    void audioBetdonw();
    // Waits `delay`, then plays the run-up on the source of `reel` (3, 4 or 5; any other reel plays nothing). The
    // reel controller runs it as one of its own timed steps, so stopping them drops a run-up not yet played.
    engine::Routine audioRunup(float delay, int reel);

    void turn_onoffAudio();
    void turn_onoffFxSound();
    bool audioOn = true;
    bool fxSoundOn = true;

    // Clip names.
    std::string spin = "slot_spin", betup, betdown, win = "slot_win", soundEf = "slot_effect", runup = "slot_runup";

    engine::Ref<engine::AudioSource> asource, acot3, acot4, acot5, fxsource;
    engine::Ref<engine::Node> a, b;  // shown while the main and the effect sounds are on

  private:
    engine::AudioSource* runupSource(int reel) const;
};
