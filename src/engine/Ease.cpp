/*
 * Computes eased progress from a few hand-written curves. Apart from the bounce, which is written
 * in its out form, each family is defined by its in curve, and out() and inOut() derive the others
 * by mirroring it. ease() settles both ends first, so the formulas there only meet t strictly
 * between 0 and 1.
 */
#include "engine/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;
// inOut() halves its curve and the overshoot with it; the larger factor, about 2.595, brings the
// dip back to roughly 0.1, as in inBack.
constexpr float BACK_IN_OUT = BACK * 1.525f;

float outBounce(float t) {
    // As n is d squared, each arc is (d * t - shift) squared plus a lift, and neighbouring arcs
    // meet at 1. For t = 0.5 the second gives (1.375 - 1.5) squared + 0.75 = 0.765625.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// The in-out form from an in curve: the first half runs the curve, the second half its mirror.
template <class F>
float inOut(F in, float t) {
    // With inQuad, 0.75 gives 1 - 0.25 * 0.5 = 0.875. The halves join at 0.5 because every in
    // curve ends at 1.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inQuart(float t) {
    return t * t * t * t;
}
float inExpo(float t) {
    // The power alone never reaches 0: at t = 0 it is still 2^-10, about 0.001.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float inSine(float t) {
    // The cosine of a rounded PI / 2 is not exactly 0, so the end is returned outright.
    return t >= 1 ? 1 : 1 - std::cos(t * PI / 2);
}
float inBack(float t) {
    // Negative until t passes BACK / (BACK + 1), about 0.63, so callers must accept progress
    // outside 0..1.
    return t * t * ((BACK + 1) * t - BACK);
}
float inBackInOut(float t) {
    return t * t * ((BACK_IN_OUT + 1) * t - BACK_IN_OUT);
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}
float out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}
}  // namespace

float ease(Ease curve, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inQuad(t);
        case Ease::OutQuad:
            return out(inQuad, t);
        case Ease::InOutQuad:
            return inOut(inQuad, t);
        case Ease::InCubic:
            return inCubic(t);
        case Ease::OutCubic:
            return out(inCubic, t);
        case Ease::InOutCubic:
            return inOut(inCubic, t);
        case Ease::InQuart:
            return inQuart(t);
        case Ease::OutQuart:
            return out(inQuart, t);
        case Ease::InOutQuart:
            return inOut(inQuart, t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return out(inExpo, t);
        case Ease::InOutExpo:
            return inOut(inExpo, t);
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return out(inSine, t);
        case Ease::InOutSine:
            return inOut(inSine, t);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack, t);
        case Ease::InOutBack:
            return inOut(inBackInOut, t);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(inBounce, t);
    }
    return t;
}

std::string_view easeName(Ease curve) {
    // Indexed by the enumerator's value: a curve added to Ease needs its name at the same position
    // here.
    static constexpr std::string_view NAMES[] = {
        "Linear",   "InQuad",     "OutQuad",   "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",
        "OutQuart", "InOutQuart", "InExpo",    "OutExpo",   "InOutExpo", "InSine",     "OutSine",    "InOutSine",
        "InBack",   "OutBack",    "InOutBack", "InBounce",  "OutBounce", "InOutBounce"};
    return NAMES[static_cast<int>(curve)];
}

}  // namespace engine
