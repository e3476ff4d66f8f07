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
#include "lobby/FlowPreview.h"
#include "table/cards/CardPainter.h"

namespace {

constexpr std::array<const char*, 5> SCENES{"table9", "binh-arrange", "tienlen-hand", "xocdia-betting",
                                            "preview-roulette-spin"};
constexpr int LAST_SCENE = static_cast<int>(SCENES.size()) - 1;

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
        FlowPreview::registerScenes();
        const std::string scene = SCENES.at(static_cast<std::size_t>(state.range(0)));
        state.SetLabel(scene);
        engine::Scenes::load(scene);
        // The roulette run on until its camera has come to the turning wheel.
        engine->frames(scene == "preview-roulette-spin" ? 240 : 60);
    }
    ~OpenTable() {
        if (!engine) return;
        engine::Scenes::load("TransitionScene");
        engine->frames(1);
    }
};

std::size_t nodesBelow(const engine::Node& n) {
    std::size_t count = 1;
    for (auto& child : n.children()) count += nodesBelow(*child);
    return count;
}

// The deepest active node below `n`: where a turning picture (the roulette's wheel, a card) most often is.
engine::Node* deepest(engine::Node& n, std::size_t depth, std::size_t& best) {
    engine::Node* found = depth > best ? &n : nullptr;
    if (found) best = depth;
    for (auto& child : n.children()) {
        engine::Node* below = child->activeInHierarchy() ? deepest(*child, depth + 1, best) : nullptr;
        if (below) found = below;
    }
    return found;
}

// The tree walked into a draw list, as a frame whose scene changed does: the whole tree, or with `kept` as the
// engine walks it, keeping the last walk's list, the deepest node turned a little before each walk. With `cold`,
// the caches are filled with other data before each walk, as a window's frame leaves them after drawing its
// pixels.
void walkTable(benchmark::State& state, bool kept, bool cold) {
    OpenTable table(state, false);
    if (!table.engine) return;
    engine::DrawList list;
    list.screen = table.engine->lastDrawList().screen;
    const engine::TextMeasurer& measurer = table.engine->backend().textMeasurer();
    engine::Node* turning = nullptr;
    std::size_t depth = 0, nodes = 0;
    for (auto& root : table.engine->roots()) {
        nodes += nodesBelow(*root);
        if (engine::Node* n = root->activeInHierarchy() ? deepest(*root, 1, depth) : nullptr) turning = n;
    }
    if (kept && !turning) return state.SkipWithError("no node to turn");
    engine::DrawWalker::Memory memory;
    std::vector<std::uint64_t> other(cold ? (8u << 20) / sizeof(std::uint64_t) : 0);
    std::uint64_t sum = 0;
    float degrees = 0;
    for (auto _ : state) {
        if (kept || cold) {
            state.PauseTiming();
            if (kept) turning->transform().setLocalEulerAngles({0, 0, degrees += 1});
            for (std::uint64_t& v : other) sum += ++v;
            state.ResumeTiming();
        }
        list.clear();
        engine::DrawWalker(list, measurer, list.screen, nullptr, kept ? &memory : nullptr)
            .walkScene(table.engine->roots());
        benchmark::DoNotOptimize(list.items.data());
    }
    benchmark::DoNotOptimize(sum);
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    if (kept) state.counters["walked"] = static_cast<double>(memory.walkedNodes());
}
void BM_WalkTable(benchmark::State& state) {
    walkTable(state, false, false);
}
BENCHMARK(BM_WalkTable)->DenseRange(0, LAST_SCENE)->Unit(benchmark::kMicrosecond);
void BM_WalkTableCold(benchmark::State& state) {
    walkTable(state, false, true);
}
BENCHMARK(BM_WalkTableCold)->DenseRange(0, LAST_SCENE)->Iterations(400)->Unit(benchmark::kMicrosecond);
void BM_WalkTableKept(benchmark::State& state) {
    walkTable(state, true, false);
}
BENCHMARK(BM_WalkTableKept)->DenseRange(0, LAST_SCENE)->Iterations(20000)->Unit(benchmark::kMicrosecond);
void BM_WalkTableKeptCold(benchmark::State& state) {
    walkTable(state, true, true);
}
BENCHMARK(BM_WalkTableKeptCold)->DenseRange(0, LAST_SCENE)->Iterations(400)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_ChangedAreaOfTable)->DenseRange(0, LAST_SCENE)->Unit(benchmark::kMicrosecond);

// A drawn frame of the table as it plays on, drawing only what changed (a small mark blinks so that each is drawn).
void BM_SdlChangedFrameOfTable(benchmark::State& state) {
    OpenTable table(state, true);
    if (!table.engine) return;
    bench_support::drawFrames(state, *table.engine);
}
BENCHMARK(BM_SdlChangedFrameOfTable)->DenseRange(0, LAST_SCENE)->Unit(benchmark::kMicrosecond);

}  // namespace
