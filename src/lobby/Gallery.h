#pragma once
// The gallery: every kind of picture the screen kit draws with our art (the home grid's game logos, a dialog with
// its fields, switches and buttons, tabs, VIP stars, chips, emoticons and thrown items). A developer scene, opened
// with `ferro-club --scene gallery`, for looking at the art at 1x and 2x.
class Gallery {
  public:
    static constexpr const char* SCENE = "gallery";
    static void registerScene();
    static void build();
};
