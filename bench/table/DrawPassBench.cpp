// What a table frame costs besides its pixels: walking the tree into a draw list, comparing it with the list on
// screen, and a whole drawn frame of each developer table drawing only what changed.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/ChangedArea.h"
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "table/cards/CardPainter.h"

namespace {

constexpr std::array<const char*, 4> SCENES{"table9", "binh-arrange", "tienlen-hand", "xocdia-betting"};

// The scene loaded on the software renderer and run a second, so that it has dealt and settled; none (the
// benchmark skipped) where it cannot be.
struct OpenTable {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    std::unique_ptr<engine::Engine> engine;

    OpenTable(benchmark::State& state, bool changedAreas) {
        engine = bench_support::offscreenEngine(state, changedAreas);
        if (!engine) return;
        ClientScenes::registerAll();
        const char* scene = SCENES.at(static_cast<std::size_t>(state.range(0)));
        state.SetLabel(scene);
        engine::Scenes::load(scene);
        engine->frames(60);
    }
    ~OpenTable() {
        if (!engine) return;
        engine::Scenes::load("TransitionScene");
        engine->frames(1);
    }
};

// The tree walked into a draw list, as a frame whose scene changed does.
void BM_WalkTable(benchmark::State& state) {
    OpenTable table(state, false);
    if (!table.engine) return;
    engine::DrawList list;
    list.screen = table.engine->lastDrawList().screen;
    const engine::TextMeasurer& measurer = table.engine->backend().textMeasurer();
    for (auto _ : state) {
        list.clear();
        engine::DrawWalker walker(list, measurer, list.screen);
        for (auto& root : table.engine->roots()) walker.walk(*root);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_WalkTable)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Two lists a frame apart (the scene's own animations between them) compared, settled items and all.
void BM_ChangedAreaOfTable(benchmark::State& state) {
    OpenTable table(state, false);
    if (!table.engine) return;
    const engine::DrawList shown = table.engine->lastDrawList();
    table.engine->frames(1);
    engine::DrawList next = table.engine->lastDrawList();
    const std::vector<bool> settled = engine::changedArea(shown, shown).settled;
    std::size_t rects = 0;
    for (auto _ : state) {
        engine::ChangedArea changed = engine::changedArea(shown, next, settled);
        rects = changed.rects.size();
        benchmark::DoNotOptimize(changed);
    }
    state.counters["items"] = static_cast<double>(next.items.size());
    state.counters["rects"] = static_cast<double>(rects);
}
BENCHMARK(BM_ChangedAreaOfTable)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A drawn frame of the table as it plays on, drawing only what changed (a small mark blinks so that each is drawn).
void BM_SdlChangedFrameOfTable(benchmark::State& state) {
    OpenTable table(state, true);
    if (!table.engine) return;
    bench_support::drawFrames(state, *table.engine);
}
BENCHMARK(BM_SdlChangedFrameOfTable)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
