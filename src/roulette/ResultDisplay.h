#pragma once
// The roulette's result banner: the winning number on a badge of its colour and a small wheel turned so that the
// number's pocket stands under the banner's marker, sliding in from the left (pivot x 1.5 hidden, 0.5 shown) over
// 0.8 s and out again. The small wheel's picture puts pocket `ind` at (ind + 11) x 360/37 degrees clockwise
// from the marker, so turning it by (ind + 11) x -360/37 brings that pocket under the marker.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Roulette {

// The colours of the single-zero wheel: 18 red numbers, 0 green, the rest black.
struct NumberColours {
    static constexpr std::array<int, 18> RED{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    // The position of n in the red set; -1 when n is not red.
    static int redIndex(int n) {
        for (std::size_t i = 0; i < RED.size(); ++i)
            if (RED[i] == n) return static_cast<int>(i);
        return -1;
    }
    static bool isRed(int n) { return redIndex(n) >= 0; }
};

class ResultDisplay : public engine::Behaviour {
  public:
    engine::Ref<engine::Node> wheel;
    engine::Ref<engine::Image> Number;
    std::array<std::string, 3> sprs;  // red, zero, black

    void start() override;
    void show(int i, int ind);
    void hide();
    void anim();
    bool shown() const { return _show; }
    // The small wheel's turn for pocket `ind`, single precision.
    static float wheelAngle(int ind) { return static_cast<float>(ind + 11) * -360.0f / 37.0f; }

  private:
    bool _show = false;
};

}  // namespace Roulette
