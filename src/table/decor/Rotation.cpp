/*
 * Adds up frame time and turns the node one step when STEP_SECONDS is reached; a long frame still
 * gives a single step.
 */
#include "table/decor/Rotation.h"

#include "engine/Node.h"
#include "engine/Time.h"

void Rotation::start() {
    totalTime = 0;
}

void Rotation::update() {
    totalTime += engine::Time::deltaTime();
    if (totalTime < STEP_SECONDS) return;
    engine::Vec3 e = node().transform().localEulerAngles();
    node().transform().setLocalEulerAngles({e.x, e.y, e.z + STEP_DEGREES});
    totalTime = 0;
}
