#pragma once
// The tab hub's football and lottery panels, registered by their names with the hub's panel registry.
class MiniGamePanels {
  public:
    static void registerAll();
};
