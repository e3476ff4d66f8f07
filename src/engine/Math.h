#pragma once
// Small value types for layout and simple 3D: vectors, a rotation, an affine matrix and a colour.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// A unit quaternion. Euler angles are in degrees and applied about z, then x, then y (the usual order for a
// y-up scene: roll, then pitch, then yaw).
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    Quat operator*(const Quat& o) const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Vec3 rotate(Vec3 v) const;
    Vec3 toEuler() const;  // degrees, each in [0, 360)
};

// A 3x4 affine matrix (rotation-scale block and translation), column vectors: p' = M * p.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    static Affine trs(Vec3 t, const Quat& r, Vec3 s);
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;  // no translation
    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Affine inverse() const;
};

// Colour with channels in 0..1; rgba(255, 114, 0, 255) reads the byte form.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Colour rgba(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Colour&) const = default;
    static constexpr Colour white() { return {1, 1, 1, 1}; }
    static constexpr Colour black() { return {0, 0, 0, 1}; }
    static constexpr Colour clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle in screen units: x to the right, y downwards, origin at the top-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Rect intersect(const Rect& o) const;
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
