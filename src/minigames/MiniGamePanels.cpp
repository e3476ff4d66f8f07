/*
 * Registers a maker for each football and lottery panel under the panel's own NAME, so the hub can
 * build one from its name.
 */
#include "minigames/MiniGamePanels.h"

#include "minigames/football/BongDaHistory.h"
#include "minigames/football/BongDaLive.h"
#include "minigames/football/BongDaTop.h"
#include "minigames/lottery/BetControl.h"
#include "minigames/lottery/CTCaoThuXS.h"
#include "minigames/lottery/CTIntroXoSo.h"
#include "minigames/lottery/ResultControl.h"

namespace {

template <class Panel>
void add() {
    // The lambda needs no capture, as the panel type comes from the template argument.
    HubPanel::registerPanel(Panel::NAME, [](engine::Node& panel) -> HubPanel& { return Panel::make(panel); });
}

}  // namespace

void MiniGamePanels::registerAll() {
    add<BongDaLive>();
    add<BongDaHistory>();
    add<BongDaTop>();
    add<ResultControl>();
    add<BetControl>();
    add<CTCaoThuXS>();
    add<CTIntroXoSo>();
}
