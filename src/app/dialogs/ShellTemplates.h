#pragma once
// The templates of the shell's shared objects, registered by resource path with the part names their components
// bind: "prefabs/PFToast", the dialogs "prefabs/PFDialog" (and the other editions' "PFDialogKR", "PFDialogWP"),
// "prefabs/FPWaitingDialogPanel", "prefabs/bannerView" and the notice bar "prefabs/NotificationBar". Their
// pictures ship with the program (the bundle "boot").
class ShellTemplates {
  public:
    static constexpr const char* NOTIFICATION_BAR = "prefabs/NotificationBar";
    static void registerAll();
};
