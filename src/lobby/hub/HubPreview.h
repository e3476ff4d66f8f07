#pragma once
// Developer previews of the tab hub, one per kind, on a made-up signed-in user: "preview-hub-mail",
// "preview-hub-help", "preview-hub-leaderboard_game", ... (the kind's name in lower case), each opening on its
// first tab; "preview-hub-help-terms" opens the help hub on its terms page.
class HubPreview {
  public:
    static void registerScenes();
    // The made-up signed-in user of the previews, on a connection that never connects.
    static void signIn();
};
