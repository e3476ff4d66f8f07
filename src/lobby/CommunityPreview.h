#pragma once
// Developer previews of the community and profile screens on a made-up signed-in user, filled with what no server
// sends a preview: "preview-hub-board-podium" (the hero board's prize tab with its podium) and
// "preview-hub-board-medals" (a day's board with its medal rows), "preview-hub-profile-avatar" and
// "preview-hub-profile-password" (the profile hub's other tabs; "preview-hub-personal" opens its first),
// "preview-hub-news-list" (four made-up news), "preview-daily-wheel" (the wheel turning to a made-up result),
// "preview-login-gift" (the strip on day 3), "preview-invite-friends" (fifty made-up friends) and "preview-name-dialog"
// (the in-game-name dialog).
class CommunityPreview {
  public:
    static void registerScenes();
};
