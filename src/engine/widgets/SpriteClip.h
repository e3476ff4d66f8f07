#pragma once
// engine::SpriteClip: steps the Image on its node through sprite frames at a frame rate, on game time: an
// emoticon ("emo_1_0", "emo_1_1", ...), a dealer's gesture. A looping clip runs until stopped; a clip played once
// stops on its last frame after showing each frame for 1 / frameRate seconds, and can be awaited:
//
//     auto& emo = bubble.add<engine::SpriteClip>();
//     emo.setFrames("emo_3_", 8).setFrameRate(12).setLoop(false);
//     emo.play();
//     co_await emo;          // also ends when the clip is stopped, restarted, hidden or destroyed
//     bubble.destroy();
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {

class SpriteClip;

struct SpriteClipWait {
    Ref<SpriteClip> clip;
    bool await_ready() const;
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class SpriteClip : public Behaviour {
  public:
    SpriteClip& setFrames(std::vector<std::string> sprites);
    // prefix + first, prefix + (first + 1), ... count frames.
    SpriteClip& setFrames(const std::string& prefix, int count, int first = 0);
    SpriteClip& setFrameRate(float framesPerSecond);
    SpriteClip& setLoop(bool loop);
    const std::vector<std::string>& frames() const { return frames_; }
    float frameRate() const { return fps_; }
    bool loop() const { return loop_; }

    // Shows the first frame and runs from there, the others asked to be decoded ahead (Backend::prepareSprites);
    // the waits on a play before end.
    void play();
    // Stays on the frame it shows.
    void stop();
    bool playing() const { return playing_; }
    // The frame shown (0 before the first play).
    std::size_t frame() const { return frame_; }

    // Waits for the end of the play in progress; goes on at once when nothing plays or the clip loops.
    SpriteClipWait operator co_await() { return {Ref<SpriteClip>(*this)}; }

    void update() override;
    // At its next picture (or its end) while it plays.
    Due nextDue() const override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

  private:
    friend struct SpriteClipWait;
    void show(std::size_t index);
    void endWaits();

    std::vector<std::string> frames_;
    float fps_ = 12;
    bool loop_ = true;
    bool playing_ = false;
    double time_ = 0;
    double lastSeen_ = -1;  // game time of the last update while playing; below 0 before the first
    std::size_t frame_ = 0;
    std::vector<RoutineWaker> waiters_;
};

}  // namespace engine
