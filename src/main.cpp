// ferro-club: the Ferro Club client.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"
#include "engine/Scenes.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlLaunch.h"
#include "engine/services/Settings.h"
#include "lobby/Showcase.h"
#include "table/cards/CardPainter.h"

namespace {

// Without a window backend the program runs headless; with no frame count it stops after a few frames so
// that a plain start shows the version and ends cleanly.
constexpr int FRAMES_WITHOUT_WINDOW = 3;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

int run(const engine::LaunchOptions& options, const std::string& screenshot, const std::string& scene) {
    // Backend choice: --headless, the offscreen SDL picture for --screenshot, else a window when a display
    // exists, else headless.
    engine::LaunchedBackend launched = engine::launchBackend(options.headless, !screenshot.empty());
    engine::Engine engine(std::move(launched.backend), std::make_unique<engine::SystemClock>());
    // Until the client opens a scene of its own it shows the showcase; --scene opens any registered scene.
    engine::Scenes::load(scene.empty() ? Showcase::SCENE : scene);
    bool untilQuit = launched.window || (options.headless && screenshot.empty());
    int frames = options.frames >= 0 ? options.frames : (untilQuit ? -1 : FRAMES_WITHOUT_WINDOW);
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; engine.running() && (frames < 0 || i < frames); ++i) {
        engine.frame();
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(FRAME_SECONDS));
        std::this_thread::sleep_until(next);
    }
    if (!screenshot.empty() && !(launched.sdl && launched.sdl->saveScreenshot(screenshot))) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Ferro Club"};
    engine::LaunchOptions& options = engine::LaunchOptions::current();
    std::vector<std::string> overrides;
    app.add_flag("--headless", options.headless, "Run the engine without a window");
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    std::string screenshot;
    std::string scene;
    app.add_option("--scene", scene, "Open this registered scene (developer entry)");
    app.add_option("--screenshot", screenshot, "Render with SDL (no display needed) and write the last frame as PNG");
    app.add_option("--settings", options.settingsFile, "Deployment settings file")->check(CLI::ExistingFile);
    app.add_option("--set", overrides, "Override one setting (key=value); may be repeated");
    app.set_version_flag("--version", std::string("Ferro Club ") + FERRO_VERSION);
    CLI11_PARSE(app, argc, argv);

    for (const auto& text : overrides) {
        std::pair<std::string, std::string> kv;
        if (!engine::LaunchOptions::parseOverride(text, kv)) {
            fmt::print(stderr, "--set wants key=value, got \"{}\"\n", text);
            return 2;
        }
        options.settingOverrides.push_back(text);
    }

    fmt::print("Ferro Club {}\n", FERRO_VERSION);

    // Deployment values: devserver's defaults, then the settings file, the environment and every --set.
    engine::Settings::Sources sources;
    if (!options.settingsFile.empty()) sources.file = options.settingsFile;
    sources.overrides = options.settingOverrides;
    engine::Settings settings = engine::Settings::load(sources);
    for (const auto& problem : settings.errors()) fmt::print(stderr, "settings: {}\n", problem);
    GameApplication::start(settings);
    // Cards are painted from their names for as long as the program runs.
    engine::Subscription cards = CardPainter::install();

    Showcase::registerScene();
    if (!scene.empty() && !engine::Scenes::has(scene)) {
        std::string known;
        for (const auto& name : engine::Scenes::names()) known += " " + name;
        fmt::print(stderr, "--scene: no scene \"{}\"; registered:{}\n", scene, known);
        return 2;
    }
    return run(options, screenshot, scene);
}
