#pragma once
// Developer previews of the tab hub, one per kind, on a made-up signed-in user: "preview-hub-mail",
// "preview-hub-help", "preview-hub-leaderboard_game", ... (the kind's name in lower case), each opening on its
// first tab; "preview-hub-help-terms" opens the help hub on its terms page, "preview-hub-mail-players" the mail
// hub on the players' mails.
#include <functional>
#include <string>

#include "app/records/TabRequest.h"

class HubPreview {
  public:
    static void registerScenes();
    // The made-up signed-in user of the previews, on a connection that never connects.
    static void signIn();
    // A preview scene of the hub of that kind open on that tab: `prepare` runs before the hub is built, `fill`
    // once the hub's own start step has run (to put in what no server sends a preview).
    static void add(const std::string& name, STabType type, int position, std::function<void()> prepare,
                    std::function<void()> fill);
    // The same over another scene of the application (the home screen, say).
    static void addScene(const std::string& name, const std::string& scene, std::function<void()> prepare,
                         std::function<void()> fill);
};
