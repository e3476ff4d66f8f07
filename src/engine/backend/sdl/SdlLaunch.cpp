#include "engine/backend/sdl/SdlLaunch.h"

#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

LaunchedBackend launchBackend(bool headless, bool screenshot) {
    LaunchedBackend out;
    if (headless && !screenshot) return out;
    SdlBackend::Options options;
    options.mode = screenshot ? SdlBackend::Mode::Offscreen : SdlBackend::Mode::Window;
    if (!screenshot && !SdlBackend::displayNamed()) {
        Log::info("No display: running headless");
        return out;
    }
    std::string error;
    auto sdl = SdlBackend::create(options, &error);
    if (!sdl) {
        Log::warning("No SDL backend (" + error + "): running headless");
        return out;
    }
    out.sdl = sdl.get();
    out.window = sdl->visible();
    out.backend = std::move(sdl);
    return out;
}

}  // namespace engine
