#pragma once
// Developer scenes that hold the shell's screens still, for looking at them (`ferro-club --scene NAME
// --screenshot shot.png`): the loading screen half-way ("shell-loading"), the lost-connection dialog with its two
// answers over the sign-in backdrop ("shell-dialog"), and the waiting overlay with a toast and the notice bar
// ("shell-waiting").
class ShellPreview {
  public:
    static constexpr const char* LOADING = "shell-loading";
    static constexpr const char* DIALOG = "shell-dialog";
    static constexpr const char* WAITING = "shell-waiting";
    static void registerScenes();
};
