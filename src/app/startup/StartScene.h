#pragma once
// The first scene: the loading screen with its caption and progress bar, carrying the bundle manager (kept for the
// whole process), the services' start and the loading controller. The program's start scene loads the demo's
// content: the shared bundle, our art (its double-size variant on a screen wider than 1280 pixels) and the sounds.
#include <string>
#include <vector>

class LoadScene;

class StartScene {
  public:
    static constexpr const char* SCENE = "StartScene";

    // What a start scene loads.
    struct Contents {
        std::vector<std::string> bundles;
        std::string variantBundle;  // a variant to register first; both empty: none
        std::string variantName;
    };
    // The program's: common, art and sounds.
    static Contents programContents();
    // Builds a start scene in the current scene.
    static LoadScene& build(const Contents& contents);
    static void registerScene();
    // Registers the shell's scenes (this one and the transition scene) and templates.
    static void registerShell();
};
