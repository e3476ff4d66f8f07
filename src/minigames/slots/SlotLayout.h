#pragma once
// The slot screen's node tree: the reels in their frame with the payline layer and the border frames, the line
// buttons beside them, the bet, lines, win and balance displays and the spin, auto, stop, pay and settings
// buttons below, the settings panel, the pay table and the bonus screen, with the machine's components on them.
namespace engine {
class Node;
}

namespace SlotLayout {

// The root (the scene's main canvas); the scene's controller is added by the caller.
engine::Node& build();

}  // namespace SlotLayout
