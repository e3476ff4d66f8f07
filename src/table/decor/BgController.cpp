/*
 * Switches floor and felt in opposite senses at start; until the application is initialized both
 * stay as they were.
 */
#include "table/decor/BgController.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "session/GameType.h"

void BgController::start() {
    if (!GameApplication::IsInitialized()) return;
    const bool bowl = GameCatalogue::of(GameApplication::connectionGameId()).bowlArt;
    if (bgfloor) bgfloor->setActive(bowl);
    if (bgtienlen) bgtienlen->setActive(!bowl);
}
