#pragma once
// The showcase: a still table that shows what the client draws (cards, Vietnamese and Thai text, buttons). A
// developer scene, opened with `ferro-club --scene showcase`, and what the program shows until it opens a scene of
// its own.
class Showcase {
  public:
    static constexpr const char* SCENE = "showcase";
    static void registerScene();
    // Builds the showcase's nodes in the current scene.
    static void build();
};
