#pragma once
// Developer scenes that show the screens of the signed-in flow as a user sees them, for looking at them
// (`ferro-club --scene NAME --screenshot shot.png`): each signs a made-up user in on a connection that never
// connects, opens the real screen and fills it as the server would have. "preview-home", "preview-lobby" (with
// tables), "preview-settings" (the home screen with the settings menu open), "preview-account" and
// "preview-language" (the menu's detail pages), "preview-tabs" (the mail tab), "preview-payment" and
// "preview-table" (with the in-game settings panel). The program registers them only for --scene.
class FlowPreview {
  public:
    static constexpr const char* PREFIX = "preview-";
    static void registerScenes();
};
