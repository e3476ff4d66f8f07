#pragma once
// Ease curves (Penner's set): t in 0..1 to progress, 0 at 0 and 1 at 1; back and bounce overshoot on the way.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

float ease(Ease curve, float t);
std::string_view easeName(Ease curve);  // "InOutQuad"

}  // namespace engine
