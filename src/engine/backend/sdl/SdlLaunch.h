#pragma once
// How the program picks its backend: headless when asked; the offscreen SDL picture for a screenshot; otherwise a
// window when a display is named and the window opens, else headless (a server or CI machine has no display).
#include <memory>

#include "engine/Backend.h"

namespace engine {

class SdlBackend;

struct LaunchedBackend {
    std::unique_ptr<Backend> backend;  // none: the engine's own headless backend
    SdlBackend* sdl = nullptr;         // the same backend when it is the SDL one
    bool window = false;               // a window a person sees: the program then runs until it is closed
};

LaunchedBackend launchBackend(bool headless, bool screenshot);

}  // namespace engine
