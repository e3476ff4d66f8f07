#pragma once
// The roulette table's 3D frame. The recorded runs and the wheel's yaw are written as the wheel was recorded:
// y up, yaw clockwise seen from above, with x to the right and z up the view (away from the player). The table's
// root node is the engine's usual right-handed frame with z towards the player, so a recorded point keeps x and
// y and changes the sign of z, and a clockwise yaw is a turn about y by minus that angle.
//
// The wheel: its picture lies in the wheel node's x-y plane, turned -90 degrees about x so that it lies flat
// (picture up = away from the player), then yawed. At yaw 0 the pocket at position k of the wheel order stands at
// the clockwise azimuth POCKET0_AZIMUTH - k x 360/37 from the far side; positions run counter-clockwise.
#include <array>
#include <cmath>

#include "engine/Math.h"

namespace Roulette::TableFrame {

inline constexpr std::array<int, 37> WHEEL_ORDER{26, 3,  35, 12, 28, 7,  29, 18, 22, 9,  31, 14, 20,
                                                 1,  33, 16, 24, 5,  10, 23, 8,  30, 11, 36, 13, 27,
                                                 6,  34, 17, 25, 2,  21, 4,  19, 15, 32, 0};
inline constexpr float POCKET_DEGREES = 360.0f / 37.0f;
inline constexpr float POCKET0_AZIMUTH = 352.0f;
inline constexpr float POCKET_RADIUS = 11.4f;
inline constexpr float POCKET_HEIGHT = 66.75f;
inline constexpr float TRACK_RADIUS = 17.55f;
inline constexpr float WHEEL_REST_TILT = -90.0f;  // the wheel model's own turn about x

// The position of a number in the wheel order; -1 for a number not on the wheel.
inline int wheelPosition(int number) {
    for (std::size_t k = 0; k < WHEEL_ORDER.size(); ++k)
        if (WHEEL_ORDER[k] == number) return static_cast<int>(k);
    return -1;
}

inline engine::Vec3 fromRecorded(engine::Vec3 p) {
    return {p.x, p.y, -p.z};
}

// The wheel's turn in the table's root for a recorded yaw.
inline engine::Quat wheelRotation(float yaw) {
    return engine::Quat::euler({WHEEL_REST_TILT, -yaw, 0});
}

// The recorded yaw of a turn made by wheelRotation, in [0, 360).
inline float yawOf(const engine::Quat& rotation) {
    engine::Vec3 x = rotation.rotate({1, 0, 0});
    float yaw = std::atan2(x.z, x.x) * 180.0f / 3.14159265f;
    return yaw < 0 ? yaw + 360.0f : yaw;
}

// The clockwise azimuth of a table-frame point from the far side, in degrees, in [0, 360).
inline float azimuthOf(engine::Vec3 tablePoint) {
    float a = std::atan2(tablePoint.x, -tablePoint.z) * 180.0f / 3.14159265f;
    return a < 0 ? a + 360.0f : a;
}

// Where the pocket at `position` stands in the table's frame with the wheel at `yaw`.
inline engine::Vec3 pocketAt(int position, float yaw) {
    float a = (POCKET0_AZIMUTH - static_cast<float>(position) * POCKET_DEGREES + yaw) * 3.14159265f / 180.0f;
    return {POCKET_RADIUS * std::sin(a), POCKET_HEIGHT, -POCKET_RADIUS * std::cos(a)};
}

// The position whose pocket is nearest to a table-frame point with the wheel at `yaw`.
inline int pocketNear(engine::Vec3 tablePoint, float yaw) {
    float a = azimuthOf(tablePoint) - yaw - POCKET0_AZIMUTH;
    int k = static_cast<int>(std::lround(-a / POCKET_DEGREES)) % 37;
    return k < 0 ? k + 37 : k;
}

}  // namespace Roulette::TableFrame
