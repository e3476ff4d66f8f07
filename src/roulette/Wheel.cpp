/*
 * Turns the wheel in fixed physics steps, reading and writing its rotation in one chosen frame.
 */
#include "roulette/Wheel.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "roulette/TableFrame.h"

namespace Roulette {

const engine::Node& Wheel::frame() const {
    if (space) return *space;
    return node().parent() ? *node().parent() : node();
}

float Wheel::yaw() const {
    return TableFrame::yawOf(node().transform().rotationIn(frame()));
}

void Wheel::setYaw(float degrees) {
    node().transform().setRotationIn(frame(), TableFrame::wheelRotation(degrees));
}

void Wheel::fixedUpdate() {
    if (!rotate) return;
    const float turn = speed * static_cast<float>(engine::Time::fixedDeltaTime());
    engine::Transform& t = node().transform();
    // Multiplying on the left turns about the frame's vertical, not the wheel's tilted y. At speed
    // -80, a 0.02 s step lowers the yaw by 1.6 degrees.
    t.setRotationIn(frame(), engine::Quat::axisAngle({0, 1, 0}, -turn) * t.rotationIn(frame()));
}

}  // namespace Roulette
