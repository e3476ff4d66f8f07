// ferro-club: the Ferro Club client.
#include <fmt/core.h>
#include <CLI/CLI.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/session/SessionFlow.h"
#include "app/startup/StartScene.h"
#include "client/ClientScenes.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FramePacer.h"
#include "engine/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/SpritePainters.h"
#include "engine/Time.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlLaunch.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/Http.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "lobby/FlowPreview.h"
#include "table/cards/CardPainter.h"
#include "table/model/TableGames.h"

namespace {

// Without a window backend the program runs headless; with no frame count it stops after a few frames so
// that a plain start shows the version and ends cleanly.
constexpr int FRAMES_WITHOUT_WINDOW = 3;

// The picture size of the window or screenshot: the setting "screen_size" ("2560x1440"), else the backend's own.
constexpr const char* SCREEN_SIZE_SETTING = "screen_size";
// The bundle folder the build packed the downloadable art and sounds into, which a developer scene opened with
// --scene reads from disk since no loading screen downloads it; the setting "bundle_dir" points elsewhere.
constexpr const char* BUNDLE_DIR_SETTING = "bundle_dir";
// With "frame_report_seconds" above 0 the program writes, that often, how many frames it ran and drew, and how
// much of the window a frame redrew on average: scripts/measure-window reads these lines.
constexpr const char* FRAME_REPORT_SETTING = "frame_report_seconds";
// "changed_area_drawing" set to 0 redraws the whole window for every new picture (to compare the two).
constexpr const char* CHANGED_AREA_SETTING = "changed_area_drawing";
// With "manual_clock" set to 1 game time moves only by the frames' own pacing (each frame one slot, a still one
// until the next fixed step), not with the wall clock: the same --frames give the same picture on every run, so
// two builds' screenshots compare byte for byte.
constexpr const char* MANUAL_CLOCK_SETTING = "manual_clock";
constexpr std::uint32_t MANUAL_CLOCK_SEED = 1;
// "clock_rate" above 1 runs game time that many times as fast as the real clock (at most 8), for a window test
// that plays a whole show (the roulette's ball run) and needs only its road, not its pace.
constexpr const char* CLOCK_RATE_SETTING = "clock_rate";
constexpr double MAX_CLOCK_RATE = 8;

// The real clock, its game time `rate` times as fast; the wall clock stays the real one.
class FasterClock final : public engine::ClockSource {
  public:
    explicit FasterClock(double rate) : rate_(rate) {}
    double seconds() const override { return rate_ * real_.seconds(); }
    std::chrono::system_clock::time_point wallNow() const override { return real_.wallNow(); }

  private:
    engine::SystemClock real_;
    double rate_;
};

bool parseSize(const std::string& text, int& w, int& h) {
    std::size_t end = 0;
    try {
        w = std::stoi(text, &end);
        if (end >= text.size() || text[end] != 'x') return false;
        std::size_t more = 0;
        h = std::stoi(text.substr(end + 1), &more);
        return end + 1 + more == text.size() && w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
    } catch (const std::exception&) {
        return false;
    }
}

// Bundles read from a folder on disk: the program's own (what the loading screen and the shell's dialogs show),
// and for a developer scene the build's downloadable content as well.
void loadBundlesFrom(const std::string& folder) {
    auto loaded = engine::BundleFolder::loadAll(folder, FERRO_BUNDLE_PLATFORM);
    for (const auto& problem : loaded.errors) engine::Log::warning("Content: " + problem);
    for (const auto& bundle : loaded.bundles) engine::Engine::current().backend().addBundle(bundle);
    engine::Log::info(fmt::format("Content: {} bundles from {}", loaded.bundles.size(), folder));
}

int run(const engine::LaunchOptions& options, const engine::Settings& settings, const std::string& screenshot,
        const std::string& scene) {
    // Backend choice: --headless, the offscreen SDL picture for --screenshot, else a window when a display
    // exists, else headless.
    engine::LaunchedBackend launched = engine::launchBackend(options.headless, !screenshot.empty());
    int w = 0, h = 0;
    if (launched.sdl && settings.has(SCREEN_SIZE_SETTING)) {
        if (parseSize(settings.text(SCREEN_SIZE_SETTING), w, h))
            launched.sdl->resize(w, h);
        else
            fmt::print(stderr, "settings: {} wants WIDTHxHEIGHT, got \"{}\"\n", SCREEN_SIZE_SETTING,
                       settings.text(SCREEN_SIZE_SETTING));
    }
    std::unique_ptr<engine::ClockSource> clock;
    if (settings.integer(MANUAL_CLOCK_SETTING) != 0) {
        clock = std::make_unique<engine::ManualClock>();
        // The same draws too (a played card's scatter on the table), or two runs' pictures part where they fall.
        engine::Random::seed(MANUAL_CLOCK_SEED);
    } else if (const double rate = std::clamp(settings.number(CLOCK_RATE_SETTING, 1), 1.0, MAX_CLOCK_RATE); rate > 1) {
        clock = std::make_unique<FasterClock>(rate);
    } else {
        clock = std::make_unique<engine::SystemClock>();
    }
    engine::Engine engine(std::move(launched.backend), std::move(clock));
    // A person at a window gets pages in their own browser; headless runs and pictures keep the stand-in.
    if (launched.window) engine::Services::current().urlOpener = std::make_shared<engine::DesktopUrlOpener>();
    engine::HttpOptions http;
    http.connectTimeoutMs = static_cast<long>(settings.number(engine::Settings::HTTP_CONNECT_TIMEOUT, 10) * 1000);
    const auto milliseconds = [&](const char* key, long fallback) {
        return static_cast<long>(settings.number(key, static_cast<double>(fallback) / 1000) * 1000);
    };
    const auto bytes = [&](const char* key, std::uint64_t fallback) {
        return static_cast<std::uint64_t>(std::max(0.0, settings.number(key, static_cast<double>(fallback))));
    };
    http.totalTimeoutMs = milliseconds(engine::Settings::HTTP_TOTAL_TIMEOUT, http.totalTimeoutMs);
    http.downloadTimeoutMs = milliseconds(engine::Settings::HTTP_DOWNLOAD_TIMEOUT, http.downloadTimeoutMs);
    http.stallTimeoutMs = milliseconds(engine::Settings::HTTP_STALL_TIMEOUT, http.stallTimeoutMs);
    http.maxBodyBytes = bytes(engine::Settings::HTTP_MAX_BODY_BYTES, http.maxBodyBytes);
    http.maxDownloadBytes = bytes(engine::Settings::HTTP_MAX_DOWNLOAD_BYTES, http.maxDownloadBytes);
    http.maxPicturePixels = bytes(engine::Settings::PICTURE_MAX_PIXELS, http.maxPicturePixels);
    engine.setHttpOptions(http);
    loadBundlesFrom(FERRO_APP_BUNDLE_DIR);
    // The start scene checks the network, downloads the content with its progress bar and opens the login scene;
    // --scene opens any registered scene at once, with the build's content read from disk.
    if (scene.empty()) {
        engine::Scenes::load(StartScene::SCENE);
    } else {
        loadBundlesFrom(settings.text(BUNDLE_DIR_SETTING, FERRO_BUNDLE_DIR));
        engine::Scenes::load(scene);
    }
    bool untilQuit = launched.window || (options.headless && screenshot.empty());
    int frames = options.frames >= 0 ? options.frames : (untilQuit ? -1 : FRAMES_WITHOUT_WINDOW);
    // At most 60 frames a second, and none drawn while nothing changes; the fixed step keeps its pace either way.
    engine::FramePacer pacer(engine);
    const double reportEvery = settings.number(FRAME_REPORT_SETTING, 0);
    double reportAt = engine::Time::realtimeSinceStartup() + reportEvery;
    if (launched.sdl) launched.sdl->setChangedAreaDrawing(settings.integer(CHANGED_AREA_SETTING, 1) != 0);
    std::uint64_t ranBefore = 0, drawnBefore = 0;
    double redrawnBefore = 0;
    for (int i = 0; engine.running() && (frames < 0 || i < frames); ++i) {
        pacer.frame();
        if (reportEvery <= 0 || engine::Time::realtimeSinceStartup() < reportAt) continue;
        reportAt += reportEvery;
        const std::uint64_t ran = pacer.frames() - ranBefore, drawn = pacer.changedFrames() - drawnBefore;
        ranBefore = pacer.frames(), drawnBefore = pacer.changedFrames();
        // Without a picture in pixels (headless) every drawn frame counts as a whole window.
        const double redrawn =
            launched.sdl ? launched.sdl->redrawnWindows() - redrawnBefore : static_cast<double>(drawn);
        if (launched.sdl) redrawnBefore = launched.sdl->redrawnWindows();
        const engine::FramePacer::FrameTimes times = pacer.takeFrameTimes();
        engine::Log::info(fmt::format(
            "frame report: {} frames, {} drawn, {:.1f}% of the window redrawn a frame, longest {:.1f} ms, {} over "
            "{:.1f} ms; on the CPU longest {:.1f} ms, {} over",
            ran, drawn, ran ? 100.0 * redrawn / static_cast<double>(ran) : 0.0, times.longestSeconds * 1000,
            times.overSlot, engine::FramePacer::FRAME_SECONDS * 1000, times.longestCpuSeconds * 1000,
            times.cpuOverSlot));
    }
    if (!screenshot.empty() && !(launched.sdl && launched.sdl->saveScreenshot(screenshot))) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures and their kept copies come and go with the screens (a backdrop alone is 3.7 MB). glibc
    // raises its threshold for taking a block straight from the system to the size of each such block freed, so
    // that the next ones come from the heap instead, which gives back only what lies at its top: each screen
    // would leave its pictures' pages behind. At a fixed threshold every large block goes back when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
    // Cards are painted from their names for as long as the program runs; stand-ins name their sprites only
    // for a developer who asks.
    engine::Subscription cards = CardPainter::install();
    engine::SpritePainters::setShowNames(settings.integer(engine::SpritePainters::SHOW_NAMES_SETTING) != 0);

    // The scenes and the games' tables, then every game id's table model and the table messages' rows, for the
    // program's whole run.
    ClientScenes::registerAll();
    engine::Subscription tables = TableGames::install();
    // The developer previews of the signed-in screens sign a made-up user in: only when asked for by name.
    if (scene.rfind(FlowPreview::PREFIX, 0) == 0) FlowPreview::registerScenes();
    // The server's answers take effect for the whole run.
    SessionFlow flow;
    if (!scene.empty() && !engine::Scenes::has(scene)) {
        // The list names the previews too: the program is leaving, so they may be registered for it.
        if (scene.rfind(FlowPreview::PREFIX, 0) != 0) FlowPreview::registerScenes();
        std::string known;
        for (const auto& name : engine::Scenes::names()) known += " " + name;
        fmt::print(stderr, "--scene: no scene \"{}\"; registered:{}\n", scene, known);
        return 2;
    }
    const int status = run(options, settings, screenshot, scene);
    GameApplication::stopThreads();
    return status;
}
