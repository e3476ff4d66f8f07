/*
 * Turns positions, rotations and scales into matrices and back for the scene's transforms, and
 * clips rectangles. Rotations are built from axis and angle, combined by quaternion product, and
 * baked into the 3x3 block by Affine::trs. Products of quaternions and of matrices both apply the
 * right-hand operand first, so a parent goes on the left of its child. The functions share no
 * state, and degenerate input (a zero axis, a zero determinant) yields identity instead of a
 * division by zero.
 */
#include "engine/Math.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float DEG = 3.14159265358979323846f / 180.0f;

// Brings an angle into [0, 360): -90 gives 270 and 725 gives 5. The last test is needed because a
// tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    float len = axis.length();
    if (len == 0) return {};
    // Dividing by the length here normalises the axis, so callers may pass one of any non-zero
    // length. A turn of 90 degrees about z uses the half angle 45, giving w and z of about 0.707.
    float half = degrees * DEG * 0.5f, s = std::sin(half) / len;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    // This form assumes a unit quaternion; with another length the result is no longer a pure
    // rotation.
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Vec3 Quat::toEuler() const {
    // Inverse of euler(): R = Ry * Rx * Rz, so m21 = -sin(x). Worked in double: near x = +-90 degrees asin
    // would otherwise lose a fiftieth of a degree.
    const double W = w, X = x, Y = y, Z = z;
    constexpr double RAD = 180.0 / 3.14159265358979323846;
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    double sx = std::clamp(-2 * (Y * Z - W * X), -1.0, 1.0);
    double ax, ay, az;
    // The limit is reached within about 0.08 degrees of +-90, where both arguments of the atan2
    // calls below come close to zero and y and z can't be told apart.
    if (std::fabs(sx) < 0.999999) {
        ax = std::asin(sx);
        ay = std::atan2(2 * (X * Z + W * Y), 1 - 2 * (X * X + Y * Y));
        az = std::atan2(2 * (X * Y + W * Z), 1 - 2 * (X * X + Z * Z));
    } else {  // gimbal lock: y and z turn about the same axis; put all of it into y
        ax = sx > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        ay = std::atan2(-2 * (X * Z - W * Y), 1 - 2 * (Y * Y + Z * Z));
        az = 0;
    }
    return {wrapDegrees(static_cast<float>(ax * RAD)), wrapDegrees(static_cast<float>(ay * RAD)),
            wrapDegrees(static_cast<float>(az * RAD))};
}

Affine Affine::trs(Vec3 t, const Quat& r, Vec3 s) {
    Affine a;
    // For a unit quaternion w == 1 means x, y and z are zero, so scale and translation can be
    // written directly.
    if (r.w == 1) {  // most screen nodes are not turned
        a.m[0][0] = s.x, a.m[1][1] = s.y, a.m[2][2] = s.z;
        a.m[0][3] = t.x, a.m[1][3] = t.y, a.m[2][3] = t.z;
        return a;
    }
    // Each column is the image of one scaled axis, so a point is scaled first, then rotated, then
    // moved.
    Vec3 cx = r.rotate({s.x, 0, 0}), cy = r.rotate({0, s.y, 0}), cz = r.rotate({0, 0, s.z});
    a.m[0][0] = cx.x, a.m[1][0] = cx.y, a.m[2][0] = cx.z;
    a.m[0][1] = cy.x, a.m[1][1] = cy.y, a.m[2][1] = cy.z;
    a.m[0][2] = cz.x, a.m[1][2] = cz.y, a.m[2][2] = cz.z;
    a.m[0][3] = t.x, a.m[1][3] = t.y, a.m[2][3] = t.z;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The unstored fourth row is 0 0 0 1, so the left translation enters the last column
            // alone.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vec3 Affine::apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Affine::applyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1],
                i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine r;
    if (det == 0) return r;  // a zero scale has no inverse; identity keeps callers finite
    float k = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * k, r.m[0][1] = (c * h - b * i) * k, r.m[0][2] = (b * f - c * e) * k;
    r.m[1][0] = (f * g - d * i) * k, r.m[1][1] = (a * i - c * g) * k, r.m[1][2] = (c * d - a * f) * k;
    r.m[2][0] = (d * h - e * g) * k, r.m[2][1] = (b * g - a * h) * k, r.m[2][2] = (a * e - b * d) * k;
    // Undoing p' = A * p + t gives p = A^-1 * p' - A^-1 * t, so the block must be inverted before
    // this line. Scale 2 with translation 10 becomes scale 0.5 with translation -5.
    Vec3 t = r.applyVector(translation());
    r.m[0][3] = -t.x, r.m[1][3] = -t.y, r.m[2][3] = -t.z;
    return r;
}

Rect Rect::intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't overlap get a zero size, not a negative one: x spans 0..10 and 20..25
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
