#pragma once
// A small physics step: one sphere moved by gravity, an added force and its strikes on fixed shapes (boxes and
// spheres), some of which stand on a turntable that turns about the vertical line x = 0, z = 0. It is what the
// roulette's ball recorder needs and no more: no other moving bodies, no spin of the sphere, no broad phase.
//
// Frame: y up; a turntable yaw is a turn about +y (clockwise seen from above with x to the right and z up the
// view), in degrees. A strike is reported once when the sphere starts touching shapes of a name it touched none
// of in the step before, after the step (as a contact callback would come after the physics of the step).
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Two materials in a strike meet half way: their mean bounciness and mean friction.
struct PhysicMaterial {
    float bounciness = 0;   // share of the speed into the surface that comes back, 0..1
    float friction = 0.4f;  // tangential speed taken per unit of speed into the surface (Coulomb)
};

struct Contact {
    std::string other;      // the name of the shape struck
    Vec3 point;             // on the shape's surface
    Vec3 normal;            // unit, from the shape towards the sphere
    Vec3 relativeVelocity;  // the sphere's velocity less the shape's at the point, before the strike
    float speed() const { return relativeVelocity.length(); }
};

struct PhysicsShape {
    enum class Kind { Box, Sphere };
    std::string name;
    Kind kind = Kind::Box;
    Vec3 centre;  // in the turntable's frame at yaw 0 when `turning`, else in the world
    Quat rotation;
    Vec3 halfExtents;  // a box's
    float radius = 0;  // a sphere's
    PhysicMaterial material;
    bool turning = false;
};

struct RigidSphere {
    Vec3 position, velocity;
    float radius = 0.5f, mass = 1;
    bool isKinematic = true;  // physics leaves it where it is put
    bool useGravity = true;
    bool carried = false;  // rides the turntable, as a child of the turning object would (PhysicsWorld::carry)
    PhysicMaterial material;
    // Acts through the next step, then is spent.
    void AddForce(Vec3 f) { force = force + f; }
    Vec3 force;
};

class PhysicsWorld {
  public:
    // Sub-steps of one step: a ball at 60 units per second moves 0.12 of a unit in each, less than a divider.
    static constexpr int SUBSTEPS = 10;
    // A sphere this near a surface still touches it, so that one resting on it is not struck anew each step.
    static constexpr float TOUCH_SLOP = 0.01f;

    Vec3 gravity{0, -9.81f, 0};
    RigidSphere body;
    std::vector<PhysicsShape> shapes;
    // The turntable's yaw at the end of the coming step, and its speed in degrees per second.
    float turntableYaw = 0;
    float turntableSpeed = 0;
    std::function<void(const Contact&)> onContact;

    void step(float dt);
    // Puts the sphere on the turntable, or takes it off, keeping its speed in the world.
    void carry(bool on);

    // Where a shape stands at a turntable yaw (its own yaw when it does not turn).
    struct Placed {
        Vec3 centre;
        Quat rotation;
    };
    static Placed place(const PhysicsShape& shape, float yaw);

  private:
    std::vector<std::string> touching_;
};

}  // namespace engine
