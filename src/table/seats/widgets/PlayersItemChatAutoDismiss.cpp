/*
 * Counts fixed steps from its start and destroys its own node, leaving the bubble to restack the
 * remaining lines.
 */
#include "table/seats/widgets/PlayersItemChatAutoDismiss.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "table/seats/widgets/PlayersChatAutoDismiss.h"

void PlayersItemChatAutoDismiss::fixedUpdate() {
    showedTime += engine::Time::fixedDeltaTime();
    if (showedTime < PlayersChatAutoDismiss::SHOW_SECONDS) return;
    showedTime = 0;
    node().destroy();
}
