// A resting table with VIP seats, as a window shows it once its hand has settled: nothing moves but the seats'
// decorations (rays, glow and sparkles) and a running turn ring, each shown anew at its own pace. A tenth of a
// second of the table on the software renderer, drawing only what changed, in the frames the pacer runs (one a
// fixed step) with the client's ambient step: the walks, the compares, and the showings' pixels.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/ChangedArea.h"
#include "engine/Engine.h"
#include "engine/FramePacer.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "table/cards/CardPainter.h"

namespace {

constexpr std::array<const char*, 7> SCENES{"binh-showdown", "dummy-lay",    "dummy-turn",    "sam-declare",
                                            "tala-lay",      "tienlen-hand", "xocdia-betting"};

// Items: tenths of a second; "drawn": frames drawn a tenth; "redrawn": the share of the window they drew.
void BM_SdlRestingTableTenth(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    auto engine = bench_support::offscreenEngine(state, true);
    if (!engine) return;
    auto* sdl = static_cast<engine::SdlBackend*>(&engine->backend());
    engine->setAmbientStep(engine::FramePacer::AMBIENT_SECONDS);
    ClientScenes::registerAll();
    const char* scene = SCENES.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(scene);
    engine::Scenes::load(scene);
    // Dealt and settled, as the window is measured after it has.
    engine->advance(16, engine::Time::FIXED_DELTA);
    std::int64_t drawn = 0;
    const double redrawnBefore = sdl->redrawnWindows();
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            engine->advance(engine::Time::FIXED_DELTA, engine::Time::FIXED_DELTA);
            drawn += engine->frameChanged();
        }
    }
    const auto tenths = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["drawn"] = static_cast<double>(drawn) / tenths;
    state.counters["redrawn"] = (sdl->redrawnWindows() - redrawnBefore) / tenths;
    engine::Scenes::load("TransitionScene");
    engine->frames(1);
}
BENCHMARK(BM_SdlRestingTableTenth)->DenseRange(0, static_cast<int>(SCENES.size()) - 1)->Unit(benchmark::kMicrosecond);

// The draw lists of two showings a tenth of a second apart at the resting table compared, as each showing's
// present does: item with item where they line up (argument 1), or searched by their hashes (0). Counter "lined
// up": whether they did.
void BM_ChangedAreaOfRestingTable(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    auto engine = bench_support::offscreenEngine(state, true);
    if (!engine) return;
    engine->setAmbientStep(engine::FramePacer::AMBIENT_SECONDS);
    ClientScenes::registerAll();
    const char* scene = SCENES.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::string(scene) + (state.range(1) ? ", lined up" : ", searched"));
    engine::Scenes::load(scene);
    engine->advance(16, engine::Time::FIXED_DELTA);
    const engine::DrawList shown = engine->lastDrawList();
    for (int i = 0; i < 50 && engine->lastDrawList() == shown; ++i)
        engine->advance(engine::Time::FIXED_DELTA, engine::Time::FIXED_DELTA);
    const engine::DrawList next = engine->lastDrawList();
    const std::vector<bool> settled = engine::changedArea(shown, shown).settled;
    engine::allowLinedUpLists(state.range(1) != 0);
    bool linedUp = false;
    for (auto _ : state) {
        engine::ChangedArea changed = engine::changedArea(shown, next, settled);
        linedUp = changed.linedUp;
        benchmark::DoNotOptimize(changed);
    }
    engine::allowLinedUpLists(true);
    state.counters["items"] = static_cast<double>(next.items.size());
    state.counters["lined up"] = linedUp;
    engine::Scenes::load("TransitionScene");
    engine->frames(1);
}
BENCHMARK(BM_ChangedAreaOfRestingTable)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(SCENES.size()) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
