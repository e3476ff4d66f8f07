/*
 * Registers four tab-hub panels, each a name paired with a maker for its type. A panel is later
 * made by that name, so the name and the class on one line belong together.
 */
#include "commerce/CommunityPanels.h"

#include "commerce/board/LeaderBoard.h"
#include "commerce/profile/ChangePass.h"
#include "commerce/profile/PersonalAvatar.h"
#include "commerce/profile/PersonalUpdate.h"
#include "engine/Node.h"
#include "hub/TabTable.h"

void CommunityPanels::registerAll() {
    HubPanel::registerPanel(TabTable::LEADERBOARD, HubPanel::makerOf<LeaderBoard>());
    HubPanel::registerPanel(ChangePass::NAME, HubPanel::makerOf<ChangePass>());
    HubPanel::registerPanel(PersonalUpdate::NAME, HubPanel::makerOf<PersonalUpdate>());
    HubPanel::registerPanel(PersonalAvatar::NAME, HubPanel::makerOf<PersonalAvatar>());
}
