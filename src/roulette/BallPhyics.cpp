/*
 * Records a simulated ball run: `click` or `doSpin` starts it through `begin`, `fixedUpdate`
 * samples positions and drives the circling, and `onCollisionEnter` adds the sounds. Positions and
 * sounds share the clock `Counter`, which advances only while `spin` is set. `rotate` divides a
 * run in two: while it is set the ball is turned about `center`, and a hard enough strike on the
 * base clears it and leaves the ball to physics. `start` empties both lists, whereas `begin`
 * leaves them as they are.
 */
#include "roulette/BallPhyics.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/AudioSource.h"
#include "roulette/Wheel.h"

namespace Roulette {

namespace {

float dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

engine::AudioSource* BallPhyics::source() const {
    return node().get<engine::AudioSource>();
}

void BallPhyics::start() {
    if (wheel) wheel->setSpeed(wheelSpeed);
    lists.clear();
    sounds.clear();
}

void BallPhyics::begin() {
    spin = true;
    rotate = true;
    // `fixedUpdate` wears this copy down, so each start takes it afresh from the setting, which
    // stays unchanged.
    m_rotationSpeed = rotationSpeed;
    if (!world) return;
    world->body.isKinematic = false;
    world->body.material = beginMat.value_or(engine::PhysicMaterial{});
}

void BallPhyics::click() {
    if (spin) {
        if (world) world->body.useGravity = true;
        return;
    }
    // The circling turns about this point, so it is read from the wheel before `begin`; without a
    // wheel the earlier value stands.
    if (wheel) center = wheel->node().transform().worldPosition();
    if (engine::AudioSource* s = source()) {
        s->play();
        s->setLoop(true);
    }
    if (wheel) wheel->setRotate(true);
    begin();
}

void BallPhyics::doSpin() {
    // Puts ordinary gravity back, since a strike on the base replaces it with FALL_GRAVITY.
    if (world) world->gravity = GRAVITY;
    begin();
}

void BallPhyics::fixedUpdate() {
    if (!world) return;
    const float dt = static_cast<float>(engine::Time::fixedDeltaTime());
    if (spin) {
        // The position is stored before this step's turn and the clock moves with it, so at a step
        // of 0.02 s, 50 positions go with a `Counter` of about 1.
        lists.push_back(world->body.position);
        Counter += dt;
    }
    if (rotate) {
        m_rotationSpeed -= deIncreaseRadius;
        // At the default settings and a 0.02 s step the first turn is 79.996 x 0.02, about 1.6
        // degrees.
        const engine::Quat turn = engine::Quat::axisAngle(axis, m_rotationSpeed * dt);
        // The ball turns as a whole: its own velocity turns with it.
        world->body.position = center + turn.rotate(world->body.position - center);
        world->body.velocity = turn.rotate(world->body.velocity);
    }
}

void BallPhyics::strike(const std::string& clip, float volume, const char* name) {
    float recorded = volume;
    if (engine::AudioSource* s = source()) {
        s->setLoop(false);
        s->setClip(clip);
        s->setVolume(volume);
        // Read back because the source may hold a different volume from the one asked for; without
        // a source the clamp below gives the range 0..1.
        recorded = s->volume();
        if (!clip.empty()) s->play();
    } else {
        recorded = std::clamp(volume, 0.0f, 1.0f);
    }
    sounds.emplace_back(name, recorded, Counter);
}

void BallPhyics::onCollisionEnter(const engine::Contact& contact) {
    const std::string& name = contact.other;
    const float speed = contact.speed();
    Debug::Log(fmt::format("{}   {}", name, speed));
    if (name == "Dividers") {
        if (wheel) node().setParent(&wheel->node(), true);
        if (world) {
            world->carry(true);
            world->body.material = endMat.value_or(engine::PhysicMaterial{});
        }
    }
    // The speed check comes after the reparenting above, so a soft touch on a divider still ties
    // the ball to the wheel. A speed of 8 records 0.4.
    if ((name == "Dividers" || name == "Circle.001") && speed > 5) strike(poly, speed / 20, "poly");
    if ((name == "SpinnerNumbers" || name == "Sphere008" || name == "Cylinder101") && speed > 3)
        strike(wood, speed / 20, "wood");
    if (name == "BallReceiver") {
        Debug::Log(fmt::format("{}", speed));
        if (speed >= 3) strike(receiver, speed / 30, "receiver");
    }
    // `rotate` is cleared inside, so this branch runs once per start however often the ball meets
    // the base again.
    if (name == "SpinnerBase.001" && rotate && speed >= 1) {
        if (engine::AudioSource* s = source()) {
            s->stop();
            s->setLoop(false);
            s->setClip(diamondSound);
            if (!diamondSound.empty()) s->play();
        }
        sounds.emplace_back("Diamond", 1.0f, Counter);
        rotate = false;
        if (world) {
            const engine::Vec3 v = world->body.velocity;
            const engine::Vec3 n = contact.normal;
            // With v = (3, -4, 0) and n = (0, 1, 0) the dot product is -4 and the result (3, 4,
            // 0). The normal must have unit length; its sign does not matter, as it enters twice.
            const engine::Vec3 mirrored = v - n * (2 * dot(v, n));
            world->body.AddForce(mirrored * (KICK * speed));
            world->gravity = FALL_GRAVITY;
        }
    }
}

}  // namespace Roulette
