#pragma once
// engine::Animator: named clips, each a length, an optional pose function of the clip time and events at
// marked times. play() starts a clip from its beginning; every event whose time the clip passes in a frame
// runs in time order (a looping clip runs them again each round). Disabling the animator stops time.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
  public:
    struct Event {
        float time;
        std::function<void()> call;
    };
    struct Clip {
        float length = 0;
        bool loop = false;
        std::vector<Event> events;
        std::function<void(Node&, float time)> pose;
    };

    void addClip(const std::string& name, Clip clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // False for an unknown clip (nothing changes).
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return !current_.empty(); }
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }
    float speed = 1;

    void update() override;
    // Each step while a clip plays (its time is summed from the frames); nothing while none does.
    Due nextDue() const override { return current_.empty() ? Due::never() : Due::step(); }

  private:
    void runEvents(const Clip& clip, float from, float to, bool includeFrom);
    std::map<std::string, Clip> clips_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
