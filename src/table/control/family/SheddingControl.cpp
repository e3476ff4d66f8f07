// The control layer's part at the shedding tables (GameSceneControl.h): the Tien Len and Sam buttons of the
// user's turn.
#include "engine/Node.h"
#include "table/control/GameSceneControl.h"
#include "table/control/family/TienLenFunctions.h"

void GameSceneControl::showTienLenDeselect(bool anySelected) {
    if (TienLenFunctions* panel = tienLenPanel()) panel->showDeselect(anySelected);
}

void GameSceneControl::hideTienLenOnTurnFuntions(bool an_bo_chon) {
    if (TienLenFunctions* panel = tienLenPanel()) panel->hideTienLenOnTurnFuntions(an_bo_chon);
}

TienLenFunctions* GameSceneControl::tienLenPanel() const {
    engine::Node* panel = node().findChild(TienLenFunctions::NODE);
    return panel ? panel->get<TienLenFunctions>() : nullptr;
}
