#pragma once
// The developer scene that places the developer tools and binds their operations to buttons: the made-up table
// messages, the server form and the test switch (`ferro-club --scene DevTools`). Registered only in a build made
// with FERRO_DEV_TOOLS.
class DevToolsScene {
  public:
    static constexpr const char* SCENE = "DevTools";
    static void registerScene();
};
