// The first seconds of a table scene as a player meets them: the SDL software renderer at 1280 x 720 with
// changed-area drawing, the fonts and the table's felt already in use (a table scene was shown before), then the
// developer scene loaded and run frame by frame on the manual clock (a Mau Binh showdown, a Dummy finish, a Chan
// deal, a slot spin, a Xi To showdown and a poker finish). Each frame is timed: the longest and the frames past a 16.7
// ms slot are the counters, where card faces are painted when first shown and the panels' dim layers are laid.
// FIRST_SHOW_FRAMES=1 lists each frame past 8 ms; FIRST_SHOW_PROFILE=N runs frame N through a function of its own, for
// a profile of that frame alone (perf report
// --parent=profiledFrame).
// The table scenes' longest frame after their first second is timed on its own (BM_SdlTableSceneLongestFrame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/services/NetProbes.h"
#include "lobby/FlowPreview.h"
#include "table/cards/CardPainter.h"

namespace {

const std::vector<std::string> SCENES = {"binh-showdown",      "dummy-finish",  "chan-hand",
                                         "preview-slots-spin", "xito-showdown", "poker-finish"};

// One timed frame, in a function of its own so that a profile can be cut to the timed frames (timedFrame) or to
// one of them (profiledFrame).
double frameMs(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.frames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
[[gnu::noipa]] double timedFrame(engine::Engine& engine) {
    return frameMs(engine);
}
[[gnu::noipa]] double profiledFrame(engine::Engine& engine) {
    return frameMs(engine);
}

// The scene's frames [from, until) timed, each iteration on a fresh engine: the longest of them (and the frame it
// was), and those past a 16.7 ms slot.
void timeSceneFrames(benchmark::State& state, const std::string& scene, int from, int until) {
    const bench_support::QuietLog quiet;
    double longest = 0, over = 0;
    int longestAt = 0;
    const double list = std::getenv("FIRST_SHOW_FRAMES") ? std::atof(std::getenv("FIRST_SHOW_FRAMES")) : 0;
    const int profiled = std::getenv("FIRST_SHOW_PROFILE") ? std::atoi(std::getenv("FIRST_SHOW_PROFILE")) : -1;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Subscription cards = CardPainter::install();
        auto engine = bench_support::offscreenEngine(state, true);
        if (!engine) return;
        engine::NetProbes::install(std::make_shared<engine::FakeNetProbes>());
        ClientScenes::registerAll();
        FlowPreview::registerScenes();
        // Another table first: the fonts and the felt are in use, as they are when a player sits down.
        engine::Scenes::load("table4");
        engine->frames(30);
        engine::Scenes::load(scene);
        for (int i = 0; i < from; ++i) engine->frames(1);  // each drawn, as a window draws them
        state.ResumeTiming();
        for (int i = from; i < until; ++i) {
            const double ms = i == profiled ? profiledFrame(*engine) : timedFrame(*engine);
            if (ms > longest) longest = ms, longestAt = i;
            if (list > 0 && ms > list) std::fprintf(stderr, "%s frame %d: %.1f ms\n", scene.c_str(), i, ms);
            over += ms > 1000.0 / 60;
        }
        state.PauseTiming();
        engine::Scenes::load("TransitionScene");
        engine->frames(1);
        engine.reset();
        engine::NetProbes::install(nullptr);
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_frame"] = longestAt;
    state.counters["over_16_7ms"] = benchmark::Counter(over, benchmark::Counter::kAvgIterations);
    state.SetLabel(scene);
}

void BM_SdlSceneFirstSeconds(benchmark::State& state) {
    timeSceneFrames(state, SCENES[static_cast<std::size_t>(state.range(0))], 0, 360);  // six seconds
}
BENCHMARK(BM_SdlSceneFirstSeconds)->DenseRange(0, 5)->Iterations(3)->Unit(benchmark::kMillisecond);

// The deal, showdown and finish scenes after their first second (the scene's own first frames, which load it,
// left out) to their ninth: where a finish panel opens, its detail view shows and settles (Dummy's at frames
// 314-316), a hand is dealt and its cards come to rest, a showdown turns its faces over.
const std::vector<std::string> TABLE_SCENES = {"dummy-finish", "chan-hand",     "poker-finish",  "lieng-finish",
                                               "sam-finish",   "xito-showdown", "binh-showdown", "tienlen-hand"};

void BM_SdlTableSceneLongestFrame(benchmark::State& state) {
    timeSceneFrames(state, TABLE_SCENES[static_cast<std::size_t>(state.range(0))], 60, 540);
}
BENCHMARK(BM_SdlTableSceneLongestFrame)
    ->DenseRange(0, static_cast<int>(TABLE_SCENES.size()) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
