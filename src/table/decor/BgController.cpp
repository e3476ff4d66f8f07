#include "table/decor/BgController.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "table/model/GameIds.h"

void BgController::start() {
    if (!GameApplication::IsInitialized()) return;
    const bool xocDia = GameApplication::connectionGameId() == GAME_ID_XOCDIA;
    if (bgxocdia) bgxocdia->setActive(xocDia);
    if (bgtienlen) bgtienlen->setActive(!xocDia);
}
