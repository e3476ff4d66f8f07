/*
 * Sets up the Xoc Dia table's scene and forwards table changes to its panel. initializeView builds
 * the panel inside the control layer's GamePanel and keeps it in panel_, which start, panelOf and
 * tableChanged read, each allowing for it being empty. The shedding buttons are built there too,
 * and initializeViewOfPlayers has the user's seat bind them.
 */
#include "games/xocdia/GameSceneXocDia.h"

#include "base/Debug.h"
#include "engine/Node.h"
#include "games/shedding/SheddingSeat.h"
#include "games/shedding/TienLenFunctions.h"
#include "games/xocdia/XocDiaLayout.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/BGControl.h"
#include "table/model/Game.h"
#include "table/seats/ThisPlayer.h"

// Null for a null scene, another kind of scene, or one whose panel is not made yet.
XocDiaPanel* GameSceneXocDia::panelOf(GameScene* scene) {
    auto* table = dynamic_cast<GameSceneXocDia*>(scene);
    return table ? table->panel_.get() : nullptr;
}

void GameSceneXocDia::start() {
    GameScene::start();
    Debug::Log("GameSceneXocDia onStart");
    if (XocDiaPanel* panel = panelOf(this)) sxus = panel->img_s;
}

void GameSceneXocDia::send_leaveTable() {
    if (connection()) connection()->send(XocDiaSends::leaveAfterHand);
}

void GameSceneXocDia::initializeView() {
    GameScene::initializeView();
    if (!controllerControl) return;
    TienLenFunctions::build(controllerControl->node());
    if (BGControl* art = controllerControl->bgControl.get()) {
        if (art->bg_tienlen) art->bg_tienlen->setActive(false);
        if (art->bg_floor) art->bg_floor->setActive(true);
    }
    engine::Node* holder = controllerControl->gamePanel.get();
    if (!holder) {
        Debug::LogError("GameSceneXocDia: the control layer has no GamePanel");
        return;
    }
    // A repeated call keeps the first panel, so the layout is not built twice.
    if (!panel_) {
        XocDiaLayout::build(*holder);
        panel_ = holder->add<XocDiaPanel>();
    }
    holder->setActive(true);
}

void GameSceneXocDia::tableChanged(TableChange change) {
    XocDiaPanel* panel = panel_.get();
    if (!panel) return;
    // Seats stops after updateLamCai, UserGold skips it and runs only the two later calls, and
    // other changes run all three.
    if (change != TableChange::UserGold) panel->updateLamCai();
    if (change == TableChange::Seats) return;
    panel->getValue();
    panel->changeBackground(0);
}

void GameSceneXocDia::initializeViewOfPlayers() {
    GameScene::initializeViewOfPlayers();
    if (SheddingUser* me = game ? SheddingSeats::user(*game) : nullptr) me->initializeTienlenButtons();
}
