/*
 * Turns two start-up flags into at most one SDL backend; each failure is logged and gives an empty
 * result, not an error.
 */
#include "engine/backend/sdl/SdlLaunch.h"

#include "engine/Log.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

LaunchedBackend launchBackend(bool headless, bool screenshot) {
    LaunchedBackend out;
    // A screenshot outranks headless: with both set, an offscreen backend is still created.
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
    // A borrowed pointer, valid only while out.backend owns the object.
    out.sdl = sdl.get();
    out.window = sdl->visible();
    // A person reading the log, or a check driving the window, learns what it is and how it is paced.
    Vec2 px = sdl->windowPixels();
    Log::info(std::string(screenshot ? "Offscreen " : "Window ") + std::to_string(static_cast<int>(px.x)) + "x" +
              std::to_string(static_cast<int>(px.y)) + " \"" + options.title + "\", renderer " + sdl->rendererName() +
              (sdl->vsync() ? " with vsync" : ", 60 fps limiter"));
    // The move leaves sdl null, so the pointer, the visibility and the log text are read before
    // it.
    out.backend = std::move(sdl);
    return out;
}

}  // namespace engine
