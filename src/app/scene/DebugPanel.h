#pragma once
// The shell's debug panel: the component on the node that SuperScene shows and hides as its debug panel
// (SuperScene::debugPanel). It has no behaviour of its own; what a developer puts on the panel does the work.
#include "engine/Behaviour.h"

class DebugPanel : public engine::Behaviour {};
