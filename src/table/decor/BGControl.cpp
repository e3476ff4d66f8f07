/*
 * Looks up the three background nodes by name when its node awakes.
 */
#include "table/decor/BGControl.h"

#include "engine/Node.h"

void BGControl::awake() {
    bg_tienlen = bind<engine::Node>("bg_tienlen");
    bg_floor = bind<engine::Node>("bg_floor");
    bg_thailand = bind<engine::Node>("bg_thailand");
}
