#pragma once
// The showcase's behaviour, kept apart from its look: it binds "PlayButton" by name, and a click on it plays
// the trick: "Đã đánh!" appears over the table and pulses until the next click takes it away. A check driving
// the real window clicks the button and sees the picture change; the pulse keeps the window drawing, which is
// what the frame-rate measurements need.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class ShowcaseScene : public engine::Behaviour {
  public:
    static constexpr const char* PLAYED_TEXT = "Đã đánh!";
    static constexpr const char* PLAYED_NODE = "PlayedLabel";

    // Adds the behaviour on a node of its own in the current scene, drawn above what is there.
    static ShowcaseScene& attach();

    void start() override;
    bool played() const;

  private:
    void togglePlayed();
    void pulse(bool grow);

    engine::Ref<engine::Node> label_;
};
