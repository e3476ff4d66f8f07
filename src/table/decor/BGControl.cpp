#include "table/decor/BGControl.h"

#include "engine/Node.h"

void BGControl::awake() {
    bg_tienlen = bind<engine::Node>("bg_tienlen");
    bg_xocdia = bind<engine::Node>("bg_xocdia");
    bg_thailand = bind<engine::Node>("bg_thailand");
}
