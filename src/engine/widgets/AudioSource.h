#pragma once
// engine::AudioSource: plays a named clip through the backend's sound output. Volume is held within 0..1; a
// muted source plays silently (it still counts as playing).
#include <string>

#include "engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    void setClip(std::string name) { clip_ = std::move(name); }
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p) { pitch_ = p; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on);

    void play();
    void stop();
    bool isPlaying() const;
    // Plays a clip once without changing the source's own clip.
    void playOneShot(const std::string& clip, float volume = 1);

    void onDisable() override { stop(); }

  private:
    float effectiveVolume() const { return mute_ ? 0 : volume_; }
    std::string clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false;
};

}  // namespace engine
