// What a start costs, set against the bare engine starting an empty scene: to the first drawn frame of the loading
// screen (the program's own bundles read from disk, the shell built, the network check begun), and on to the login
// scene with every content bundle answered from the download cache (only the manifest is fetched, from a web host on
// loopback serving the build's content folder). Each run draws with the SDL software renderer, as the program's
// screenshot does, and the counter "vs_bare" is the ratio to the bare start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/startup/StartScene.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/Http.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Settings.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;

double bareSeconds = 0;

std::unique_ptr<engine::Engine> makeEngine() {
    engine::SdlBackend::Options o;
    o.mode = engine::SdlBackend::Mode::Offscreen;
    o.width = 1280, o.height = 720;
    o.sound = false;
    return std::make_unique<engine::Engine>(engine::SdlBackend::create(o));
}

struct Folder {
    fs::path dir;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "ferro-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void ratio(benchmark::State& state, double seconds) {
    if (bareSeconds > 0) state.counters["vs_bare"] = seconds / bareSeconds;
}

void BM_BareEngineEmptyScene(benchmark::State& state) {
    engine::Scenes::add("Empty", [] { engine::Node::create("Nothing"); });
    double total = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        auto engine = makeEngine();
        engine::Scenes::load("Empty");
        engine->frames(1);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    bareSeconds = total / static_cast<double>(state.iterations());
    engine::Scenes::remove("Empty");
}

void BM_ColdStartToTheLoadingScreen(benchmark::State& state) {
    auto probes = std::make_shared<engine::FakeNetProbes>();  // the ping stays pending: nothing is fetched
    engine::NetProbes::install(probes);
    ClientScenes::registerAll();
    double total = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        auto engine = makeEngine();
        for (const auto& bundle : engine::BundleFolder::loadAll(FERRO_APP_BUNDLE_DIR, FERRO_BUNDLE_PLATFORM).bundles)
            engine->backend().addBundle(bundle);
        engine::Scenes::load(StartScene::SCENE);
        engine->frames(1);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    ratio(state, total / static_cast<double>(state.iterations()));
    engine::NetProbes::install(nullptr);
}

void BM_StartToTheLoginSceneFromTheCache(benchmark::State& state) {
    test_support::LoopbackHttpServer web([](httplib::Server& s) { s.set_mount_point("/", FERRO_WEB_DIR); });
    Folder cache;
    engine::Settings settings = engine::Settings::defaults();
    settings.set("web_host", "http://127.0.0.1:" + std::to_string(web.port));
    GameApplication::loadSettings(settings);
    // Pings answer at once: the check passes without a network.
    auto probes = std::make_shared<engine::FakeNetProbes>();
    probes->autoAnswer = true;
    engine::NetProbes::install(probes);
    ClientScenes::registerAll();
    auto startOnce = [&] {
        auto engine = makeEngine();
        engine->setHttpOptions(engine::HttpOptions{.cacheDir = cache.dir});
        for (const auto& bundle : engine::BundleFolder::loadAll(FERRO_APP_BUNDLE_DIR, FERRO_BUNDLE_PLATFORM).bundles)
            engine->backend().addBundle(bundle);
        engine::Scenes::load(StartScene::SCENE);
        // Frames as fast as they draw until the login shows: a frame count would run out before the first start
        // has downloaded the art bundle (megabytes), so the limit is a time, far past any start.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (engine::Scenes::current() != GameApplication::LOGINSCENE && std::chrono::steady_clock::now() < limit)
            engine->frames(1);
        return engine::Scenes::current() == GameApplication::LOGINSCENE;
    };
    if (!startOnce()) state.SkipWithError("the first start did not reach the login scene");  // fills the cache
    double total = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        if (!startOnce()) state.SkipWithError("the login scene was not reached");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    ratio(state, total / static_cast<double>(state.iterations()));
    engine::NetProbes::install(nullptr);
    GameApplication::loadSettings(engine::Settings::defaults());
}

BENCHMARK(BM_BareEngineEmptyScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToTheLoadingScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToTheLoginSceneFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace
