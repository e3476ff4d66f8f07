#pragma once
// The first scene: the loading screen with its caption and progress bar, carrying the bundle manager (kept for the
// whole process), the services' start and the loading controller. It loads the demo's content: the shared
// bundle, our art (its double-size variant on a screen wider than 1280 pixels) and the sounds.
#include <string>
#include <vector>

class StartScene {
  public:
    static constexpr const char* SCENE = "StartScene";
    static const std::vector<std::string>& bundlesToLoad();
    static void registerScene();
    // Registers the shell's scenes (this one and the transition scene) and templates.
    static void registerShell();
};
