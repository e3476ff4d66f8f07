#pragma once
// The look the shell's own screens share (the loading, transition and login backdrops), built with the screen
// kit. Its pictures ship with the program in the bundle "boot", so they show before anything is downloaded.
#include <string>

namespace engine {
class Node;
class Slider;
class Text;
}  // namespace engine

class ShellLook {
  public:
    static constexpr const char* BACKDROP = "loading_bg";

    // A new top-level node over the whole screen: the backdrop, tagged as the scene's main canvas, with the game's
    // name at the top.
    static engine::Node& backdrop(const std::string& name);
    // The caption under the middle of the screen (the loading text).
    static engine::Text& caption(engine::Node& parent, const std::string& name);
    // A progress bar (0 to 1) that the user cannot drag.
    static engine::Slider& progressBar(engine::Node& parent, const std::string& name);
};
