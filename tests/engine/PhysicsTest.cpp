/*
 * Drives one moving sphere, the world's body, against boxes, a sphere shape and shapes on a
 * turntable, and compares the outcome with values worked out from mechanics. A test fills
 * world.shapes, clears isKinematic to set the sphere free, then calls step by hand, 50 steps to
 * the second. Strikes arrive through onContact during a step and are gathered for checking
 * afterwards. In the turntable tests the caller also advances turntableYaw before each step, in
 * keeping with turntableSpeed. Tolerances leave room for what gravity adds within a step, about
 * 0.2.
 */
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Contact;
using engine::PhysicsShape;
using engine::PhysicsWorld;
using engine::Vec3;

constexpr float DT = 0.02f;
constexpr float PI = 3.14159265f;

// Takes half extents, so a floor centred at y = -1 with half height 1 has its top at y = 0.
PhysicsShape box(const char* name, Vec3 centre, Vec3 half, float bounciness = 0, float friction = 0.4f) {
    PhysicsShape s;
    s.name = name;
    s.centre = centre;
    s.halfExtents = half;
    s.material = {bounciness, friction};
    return s;
}

// A world with a floor whose top is y = 0 and a sphere of radius 0.5 set free above it.
struct Drop {
    PhysicsWorld world;
    std::vector<Contact> contacts;
    explicit Drop(float height, float floorBounce = 0, float ballBounce = 0) {
        world.shapes.push_back(box("Floor", {0, -1, 0}, {50, 1, 50}, floorBounce));
        // The height is the gap below the sphere, so its centre starts one radius higher.
        world.body.position = {0, 0.5f + height, 0};
        world.body.isKinematic = false;
        world.body.material.bounciness = ballBounce;
        // The callback holds this object's address, so a Drop must stay where it was built and not
        // be copied or moved.
        world.onContact = [this](const Contact& c) { contacts.push_back(c); };
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(DT);
    }
    // Steps until the first strike; the sphere's upward speed just after it.
    float reboundSpeed() {
        // The 200 steps are a limit of four seconds. If nothing is struck, the speed returned is
        // still that of the fall, so callers check the contacts as well.
        for (int i = 0; i < 200 && contacts.empty(); ++i) world.step(DT);
        return world.body.velocity.y;
    }
};

TEST(PhysicsTest, AStrikeGivesBackTheMeanBouncinessOfTheTwoMaterials) {
    struct Case {
        float floor, ball, share;
    };
    // The share is the mean of the two: 0.2 and 0.8 give 0.5, and 0 with 0.6 gives 0.3.
    for (Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{0.5f, 0.5f, 0.5f}, Case{0.2f, 0.8f, 0.5f}, Case{0, 0.6f, 0.3f}}) {
        Drop drop(2, c.floor, c.ball);
        const float rebound = drop.reboundSpeed();
        ASSERT_EQ(drop.contacts.size(), 1u);
        const Contact& hit = drop.contacts[0];
        // Speed after a free fall of 2 units, the square root of 2gh: about 6.26.
        const float impact = std::sqrt(2 * 9.81f * 2);
        EXPECT_EQ(hit.other, "Floor");
        EXPECT_NEAR(hit.speed(), impact, 0.25f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        // Gravity keeps acting for the rest of the step after the strike.
        EXPECT_NEAR(rebound, c.share * hit.speed(), 0.2f) << c.floor << " " << c.ball;
    }
}

TEST(PhysicsTest, ASphereRestingOnAShapeIsStruckOnceAndAgainOnlyAfterItLeftIt) {
    Drop drop(1);
    // The fall of 1 unit takes under half a second, so for most of these four seconds the sphere
    // lies on the floor without a further contact.
    drop.steps(200);
    ASSERT_EQ(drop.contacts.size(), 1u);
    EXPECT_NEAR(drop.world.body.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(drop.world.body.velocity.length(), 0, 0.2f);

    // Lifted clear of the floor, it has left the shape; the next landing counts as a new strike.
    // The fall takes about 0.7 of the two seconds given.
    drop.world.body.position.y = 3;
    drop.steps(100);
    ASSERT_EQ(drop.contacts.size(), 2u);
    EXPECT_EQ(drop.contacts[1].other, "Floor");
}

TEST(PhysicsTest, FrictionTakesSpeedFromASlidingSphereInProportionToTheWeightOnIt) {
    struct Case {
        float friction;  // the floor's; the sphere keeps the default 0.4, so the pair's is the mean
        float pair;
    };
    for (Case c : {Case{0.4f, 0.4f}, Case{0, 0.2f}, Case{0.8f, 0.6f}}) {
        PhysicsWorld world;
        world.shapes.push_back(box("Floor", {0, -1, 0}, {500, 1, 500}, 0, c.friction));
        world.body.isKinematic = false;
        world.body.position = {0, 0.5f, 0};
        world.body.velocity = {20, 0, 0};
        for (int i = 0; i < 50; ++i) world.step(DT);  // one second
        // Friction slows the sphere by pair x g for one second: with a mean of 0.4 the speed drops
        // from 20 to about 16.1. A floor of friction 0 still brakes, as the sphere's 0.4 makes the
        // mean 0.2.
        EXPECT_NEAR(world.body.velocity.x, 20 - c.pair * 9.81f, 0.3f) << c.friction;
        EXPECT_NEAR(world.body.position.y, 0.5f, 0.02f);
    }
}

TEST(PhysicsTest, TurningShapesTurnWithTheTurntableAndStrikeWithTheirSurfaceSpeed) {
    PhysicsShape pad = box("Pad", {10, -0.5f, 0}, {3, 0.5f, 3});
    pad.turning = true;
    // A quarter turn about +y takes x to -z.
    PhysicsWorld::Placed at = PhysicsWorld::place(pad, 90);
    EXPECT_NEAR(at.centre.x, 0, 1e-4f);
    EXPECT_NEAR(at.centre.z, -10, 1e-4f);
    // This box is not marked as turning, so the yaw leaves it where it is.
    EXPECT_NEAR(PhysicsWorld::place(box("Still", {10, 0, 0}, {1, 1, 1}), 90).centre.x, 10, 1e-6f);

    PhysicsWorld world;
    world.shapes.push_back(pad);
    world.turntableSpeed = 90;  // the pad's surface moves at 10 x pi/2 units per second
    std::vector<Contact> contacts;
    world.onContact = [&](const Contact& c) { contacts.push_back(c); };
    world.body.isKinematic = false;
    float yaw = 0;
    // Dropped just above the pad where the pad is at yaw 0; the pad hardly moves in the few steps of the fall.
    world.body.position = {10, 0.6f, 0};
    for (int i = 0; i < 20 && contacts.empty(); ++i) {
        // 1.8 degrees a step, the same rate as turntableSpeed; the placing and the surface speed
        // would disagree otherwise.
        yaw += 90 * DT;
        world.turntableYaw = yaw;
        world.step(DT);
    }
    ASSERT_EQ(contacts.size(), 1u);
    const Vec3 surface{0, 0, -10 * PI / 2};  // d/dt of (10 cos a, 0, -10 sin a) at a near 0
    // The sphere falls straight down, so seen from the pad it moves sideways at the pad's speed,
    // the other way.
    EXPECT_NEAR(contacts[0].relativeVelocity.z, -surface.z, 0.5f);
    EXPECT_LT(contacts[0].relativeVelocity.y, 0);
}

TEST(PhysicsTest, ACarriedSphereTurnsWithTheTurntableWithoutNewStrikes) {
    // A pocket on the turntable: a floor and two walls across the turn.
    PhysicsWorld world;
    // The walls' inner faces are at z = 1 and z = -1, which leaves the sphere half a unit on
    // either side. The floor goes in first because shapes[0] is read as the floor below.
    for (PhysicsShape s : {box("Floor", {10, -0.5f, 0}, {1, 0.5f, 1}), box("Wall", {10, 0.5f, 1.1f}, {1, 1, 0.1f}),
                           box("Wall", {10, 0.5f, -1.1f}, {1, 1, 0.1f})}) {
        s.turning = true;
        world.shapes.push_back(s);
    }
    std::vector<Contact> contacts;
    world.onContact = [&](const Contact& c) { contacts.push_back(c); };
    world.turntableSpeed = -60;
    world.body.isKinematic = false;
    world.body.position = {10, 0.5f, 0};
    // -60 degrees a second is -PI / 3 radians, and 10 units out that makes a surface speed of 10
    // PI / 3, about 10.5, towards +z.
    world.body.velocity = {0, 0, 10 * PI / 3};  // moving with the pocket under it
    // From here on the velocity is measured against the turntable, so moving along with it reads
    // as zero.
    world.carry(true);
    EXPECT_NEAR(world.body.velocity.length(), 0, 1e-4f) << "at rest on the turntable";
    float yaw = 0;
    for (int i = 0; i < 150; ++i) {  // three seconds: half a turn backwards
        yaw += -60 * DT;
        world.turntableYaw = yaw;
        world.step(DT);
    }
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].other, "Floor");
    EXPECT_LT(contacts[0].speed(), 0.5f) << "the sphere rests on the pocket floor as it turns";
    const PhysicsWorld::Placed floor = PhysicsWorld::place(world.shapes[0], yaw);
    EXPECT_NEAR(world.body.position.x, floor.centre.x, 0.1f);
    EXPECT_NEAR(world.body.position.z, floor.centre.z, 0.1f);
    // Half a turn takes the pocket from x = 10 to x = -10.
    EXPECT_NEAR(world.body.position.x, -10, 0.1f);

    world.carry(false);  // off the turntable it keeps the speed it had in the world
    EXPECT_NEAR(world.body.velocity.length(), 10 * PI / 3, 0.1f);
}

TEST(PhysicsTest, AnAddedForceActsThroughOneStepAndAKinematicSphereStaysPut) {
    PhysicsWorld world;
    world.gravity = {0, 0, 0};
    world.body.isKinematic = false;
    world.body.mass = 2;
    world.body.AddForce({400, 0, 0});
    world.step(DT);
    // Force over mass times the step: 400 / 2 x 0.02 = 4.
    EXPECT_NEAR(world.body.velocity.x, 400 / 2 * DT, 1e-4f);
    world.step(DT);
    // The force was used up by the first step, so without gravity the speed stays at 4.
    EXPECT_NEAR(world.body.velocity.x, 4, 1e-4f);

    PhysicsWorld still;
    still.shapes.push_back(box("Floor", {0, -1, 0}, {50, 1, 50}));
    // The sphere starts 0.1 deep in the floor, yet while it is kinematic it is neither pushed out
    // nor reported as a contact.
    still.body.position = {0, 0.4f, 0};
    int contacts = 0;
    still.onContact = [&](const Contact&) { ++contacts; };
    still.body.AddForce({0, 100, 0});
    for (int i = 0; i < 10; ++i) still.step(DT);
    EXPECT_EQ(still.body.position, (Vec3{0, 0.4f, 0}));
    EXPECT_EQ(contacts, 0);
    still.body.isKinematic = false;
    // Once free, the overlap counts as a strike in the very first step.
    still.step(DT);
    EXPECT_EQ(contacts, 1);
    EXPECT_NEAR(still.body.velocity.y, 0, 0.05f) << "the force given while kinematic is spent";
}

TEST(PhysicsTest, AFastSphereStrikesAThinShapeAndASphereShape) {
    struct Case {
        PhysicsShape shape;
        Vec3 normal;
    };
    PhysicsShape ball;
    ball.name = "Knob";
    ball.kind = PhysicsShape::Kind::Sphere;
    ball.centre = {5, 0, 0};
    ball.radius = 1;
    for (const Case& c : {Case{box("Divider", {5, 0, 0}, {0.05f, 2, 2}), {-1, 0, 0}}, Case{ball, {-1, 0, 0}}}) {
        PhysicsWorld world;
        // Without gravity the path stays straight along x, so the impact speed can be checked
        // closely against 60.
        world.gravity = {};
        world.shapes.push_back(c.shape);
        world.body.isKinematic = false;
        // One step covers 60 x 0.02 = 1.2 units, twelve times the divider's thickness of 0.1, so
        // looking only at where a step ends could miss it.
        world.body.velocity = {60, 0, 0};
        std::vector<Contact> contacts;
        world.onContact = [&](const Contact& hit) { contacts.push_back(hit); };
        for (int i = 0; i < 10; ++i) world.step(DT);
        ASSERT_EQ(contacts.size(), 1u) << c.shape.name;
        EXPECT_EQ(contacts[0].other, c.shape.name);
        EXPECT_NEAR(contacts[0].normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(contacts[0].speed(), 60, 1e-3f);
        EXPECT_LT(world.body.position.x, 5) << "it never passes through";
        // Zero is allowed as well as a rebound, since a strike without bounciness just stops the
        // sphere.
        EXPECT_LE(world.body.velocity.x, 0);
    }
}

}  // namespace
