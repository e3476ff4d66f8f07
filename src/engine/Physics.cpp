/*
 * Moves one sphere among fixed and turning shapes. Each step is split into sub-steps that
 * integrate the motion, place the shapes at the turntable's yaw for that moment and correct the
 * sphere against each in turn. touch() finds the nearest surface point, the normal and the depth,
 * from which step() pushes the sphere out and changes its velocity. Strikes are collected on the
 * way and reported after the motion, when touching_ already holds the names the next step compares
 * with. turntableYaw must hold the yaw for the end of the step before step() is called.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEG = 3.14159265358979323846f / 180.0f;

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Quat yawTurn(float degrees) {
    return Quat::axisAngle({0, 1, 0}, degrees);
}

struct Touch {
    Vec3 normal, point;
    float depth = 0;  // how far the sphere is inside; negative: that far from the surface
};

// The nearest surface point of a shape to the sphere's centre.
Touch touch(const PhysicsShape& shape, const PhysicsWorld::Placed& at, Vec3 centre, float radius) {
    Touch t;
    if (shape.kind == PhysicsShape::Kind::Sphere) {
        Vec3 d = centre - at.centre;
        float len = d.length();
        // Coinciding centres give no direction, so the sphere is sent straight up.
        t.normal = len > 0 ? d * (1 / len) : Vec3{0, 1, 0};
        t.point = at.centre + t.normal * shape.radius;
        t.depth = shape.radius + radius - len;
        return t;
    }
    // In the box's own frame the nearest point is a clamp on each axis. With half extents of 1, a
    // centre at (3, 0, 0) clamps to (1, 0, 0); a radius of 0.5 then gives a depth of 0.5 - 2 =
    // -1.5.
    const Vec3 local = at.rotation.inverse().rotate(centre - at.centre);
    const Vec3 h = shape.halfExtents;
    const Vec3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
    Vec3 n;
    if (clamped == local) {  // the centre is inside: out through the nearest face
        // The smallest gap marks the shortest way out. Half extents (2, 1, 2) and a centre at
        // (0.5, 0.8, 0) give gaps of 1.5, 0.2 and 2, so the sphere leaves through the +y face at a
        // depth of radius + 0.2.
        const float gaps[3] = {h.x - std::fabs(local.x), h.y - std::fabs(local.y), h.z - std::fabs(local.z)};
        int axis = static_cast<int>(std::min_element(gaps, gaps + 3) - gaps);
        const float sides[3] = {local.x, local.y, local.z};
        float sign = sides[axis] < 0 ? -1.0f : 1.0f;
        n = axis == 0 ? Vec3{sign, 0, 0} : axis == 1 ? Vec3{0, sign, 0} : Vec3{0, 0, sign};
        Vec3 surface = local;
        (axis == 0 ? surface.x : axis == 1 ? surface.y : surface.z) = sign * (axis == 0 ? h.x : axis == 1 ? h.y : h.z);
        t.point = at.centre + at.rotation.rotate(surface);
        t.depth = radius + gaps[axis];
    } else {
        Vec3 d = local - clamped;
        float len = d.length();
        n = d * (1 / len);
        t.point = at.centre + at.rotation.rotate(clamped);
        t.depth = radius - len;
    }
    t.normal = at.rotation.rotate(n);
    return t;
}

}  // namespace

PhysicsWorld::Placed PhysicsWorld::place(const PhysicsShape& shape, float yaw) {
    if (!shape.turning) return {shape.centre, shape.rotation};
    const Quat turn = yawTurn(yaw);
    return {turn.rotate(shape.centre), turn * shape.rotation};
}

void PhysicsWorld::carry(bool on) {
    if (on == body.carried) return;
    // This is the turntable's own velocity at the sphere's position. At 90 degrees per second and
    // position (2, 0, 0) it is about (0, 0, -3.14), so a sphere at rest in the world has velocity
    // (0, 0, 3.14) once carried.
    const Vec3 frame = cross({0, turntableSpeed * DEG, 0}, body.position);
    body.velocity = on ? body.velocity - frame : body.velocity + frame;
    body.carried = on;
}

void PhysicsWorld::step(float dt) {
    RigidSphere& b = body;
    // Clearing touching_ makes the first touch after the sphere is released count as a new strike.
    if (b.isKinematic) {
        b.force = {};
        touching_.clear();
        return;
    }
    const float sub = dt / SUBSTEPS;
    const Vec3 accel = (b.useGravity ? gravity : Vec3{}) + b.force * (1 / b.mass);
    b.force = {};
    const Vec3 spin{0, turntableSpeed * DEG, 0};  // the turntable's angular velocity (radians per second)
    // The yaw starts one step back so that the last sub-step ends at turntableYaw. At 100 degrees
    // per second, a dt of 0.02 and a final yaw of 30, it runs from 28 in turns of 0.2.
    float yaw = turntableYaw - turntableSpeed * dt;

    std::vector<std::string> touched;
    std::vector<Contact> struck;
    for (int i = 0; i < SUBSTEPS; ++i) {
        yaw += turntableSpeed * sub;
        if (b.carried) b.position = yawTurn(turntableSpeed * sub).rotate(b.position);
        b.velocity = b.velocity + accel * sub;
        b.position = b.position + b.velocity * sub;
        for (const PhysicsShape& shape : shapes) {
            const Touch t = touch(shape, place(shape, yaw), b.position, b.radius);
            // A gap smaller than TOUCH_SLOP still counts as touching, but the push and the impulse
            // below need a real overlap.
            if (t.depth <= -TOUCH_SLOP) continue;
            // A carried sphere's own velocity is counted in the turntable's frame.
            const Vec3 carriedBy = b.carried ? cross(spin, b.position) : Vec3{};
            const Vec3 surface = shape.turning ? cross(spin, t.point) : Vec3{};
            const Vec3 relative = b.velocity + carriedBy - surface;
            if (std::find(touched.begin(), touched.end(), shape.name) == touched.end()) {
                touched.push_back(shape.name);
                if (std::find(touching_.begin(), touching_.end(), shape.name) == touching_.end())
                    struck.push_back({shape.name, t.point, t.normal, relative});
            }
            if (t.depth <= 0) continue;

            b.position = b.position + t.normal * t.depth;
            const float into = dot(relative, t.normal);
            // A sphere already moving away from the surface is pushed out but gets no further
            // impulse.
            if (into >= 0) continue;
            const float bounce = (b.material.bounciness + shape.material.bounciness) * 0.5f;
            const float friction = (b.material.friction + shape.material.friction) * 0.5f;
            // With into = -4 and a bounce of 0.5 the impulse is 6, which leaves 2 away from the
            // surface. Friction of 0.4 may then take up to 2.4 of the sliding speed; the min below
            // stops a slower slide dead instead of reversing it.
            const float impulse = -(1 + bounce) * into;
            const Vec3 along = relative - t.normal * into;
            const float slide = along.length();
            Vec3 v = b.velocity + t.normal * impulse;
            if (slide > 0) v = v - along * (std::min(slide, friction * impulse) / slide);
            b.velocity = v;
        }
    }
    touching_ = std::move(touched);
    if (onContact)
        for (const Contact& c : struck) onContact(c);
}

}  // namespace engine
