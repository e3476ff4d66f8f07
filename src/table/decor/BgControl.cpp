/*
 * Hides the three backgrounds as the scene starts, then shows the one that fits the edition, if
 * there is one.
 */
#include "table/decor/BgControl.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "session/GameType.h"

BgControl::BgControl() : edition(GameApplication::gameApp) {}

void BgControl::start() {
    for (auto* bg : {&bgSB, &bgKR, &bgKR_bowl})
        if (*bg) (*bg)->setActive(false);
    if (edition == GameApp::Sablon) {
        if (bgSB) bgSB->setActive(true);
    } else if (edition == GameApp::GKR) {
        // Both conditions are needed: a bowlArt game outside the lobby scene still shows bgKR.
        const bool bowlLobby = GameCatalogue::of(GameApplication::connectionGameId()).bowlArt &&
                               engine::Scenes::current() == GameApplication::LOBBYSCENE;
        auto& shown = bowlLobby ? bgKR_bowl : bgKR;
        if (shown) shown->setActive(true);
    }
}
