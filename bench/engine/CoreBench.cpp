// Frame cost of the engine core on the headless backend.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Subscription.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

// A table-like tree: 40 panels of 49 children each (2,000 nodes), images and a label per panel, and one
// behaviour per panel.
struct Ticker : engine::Behaviour {
    int n = 0;
    void update() override { ++n; }
};

void buildTree(int nodes) {
    int made = 0;
    while (made < nodes) {
        auto& panel = engine::Node::create("Panel");
        panel.transform().setSize({300, 200});
        panel.add<engine::Image>().setSprite("panel");
        panel.add<Ticker>();
        ++made;
        for (int i = 0; i < 49 && made < nodes; ++i, ++made) {
            auto& c = panel.addChild("Card" + std::to_string(i));
            c.transform().setSize({60, 90});
            c.transform().setAnchoredPosition({float(i * 5), 0});
            if (i == 0)
                c.add<engine::Text>().setText("<color=#ffff00>1,000</color> gold");
            else
                c.add<engine::Image>().setSprite("card");
        }
    }
}

void BM_HeadlessFrame2000Nodes(benchmark::State& state) {
    engine::Engine engine;
    buildTree(2000);
    engine.frames(2);
    for (auto _ : state) engine.frames(1);
    state.counters["drawItems"] = double(engine.lastDrawList().items.size());
}
BENCHMARK(BM_HeadlessFrame2000Nodes)->Unit(benchmark::kMicrosecond);

// The same tree with one card moving every frame: the frame walks the whole tree again (a still one does not).
void BM_HeadlessFrame2000NodesOneMoving(benchmark::State& state) {
    engine::Engine engine;
    buildTree(2000);
    engine.frames(2);
    engine::Transform& card = engine::Engine::current().roots().front()->childAt(1).transform();
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1 : 0;
        card.setAnchoredPosition({x, 0});
        engine.frames(1);
    }
    state.counters["drawItems"] = double(engine.lastDrawList().items.size());
}
BENCHMARK(BM_HeadlessFrame2000NodesOneMoving)->Unit(benchmark::kMicrosecond);

// The still tree's frame with a table's dozen frame hooks (timers, the web requests' poll): the hooks run from
// the list kept since it last changed, not from a copy made every frame.
void BM_HeadlessStillFrameWithFrameHooks(benchmark::State& state) {
    engine::Engine engine;
    buildTree(2000);
    int calls = 0;
    std::vector<engine::Subscription> hooks;
    for (int i = 0; i < 12; ++i) hooks.push_back(engine::Engine::addFrameHook([&calls] { ++calls; }));
    engine.frames(2);
    for (auto _ : state) engine.frames(1);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_HeadlessStillFrameWithFrameHooks)->Unit(benchmark::kMicrosecond);

// What a still window asks after each frame before it sleeps: when anything of the 2,000-node tree is next due.
void BM_NextDueOfTheStillTree(benchmark::State& state) {
    engine::Engine engine;
    buildTree(2000);
    engine.frames(2);
    for (auto _ : state) benchmark::DoNotOptimize(engine.nextDue());
}
BENCHMARK(BM_NextDueOfTheStillTree)->Unit(benchmark::kMicrosecond);

void BM_Tweens1600(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 1600; ++i) nodes.push_back(&engine::Node::create("Chip"));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1600; ++i)
            engine::Tween::moveLocal(*nodes[i], {float(i), 10, 0}, 1.0f).ease(engine::Ease::OutBack);
        state.ResumeTiming();
        engine.frames(1);  // one step of all 1,600
        state.PauseTiming();
        engine::Tween::cancelAll();
        engine.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Tweens1600)->Unit(benchmark::kMicrosecond);

struct Waiter : engine::Behaviour {
    static engine::Routine loop() {
        for (;;) {
            co_await engine::nextFrame();
            co_await engine::seconds(0.01);
        }
    }
};

void BM_Routines1000(benchmark::State& state) {
    engine::Engine engine;
    auto& w = engine::Node::create("W").add<Waiter>();
    for (int i = 0; i < 1000; ++i) w.startRoutine(Waiter::loop());
    for (auto _ : state) engine.frames(1);
}
BENCHMARK(BM_Routines1000)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinishRoutine(benchmark::State& state) {
    engine::Engine engine;
    auto& w = engine::Node::create("W").add<Waiter>();
    for (auto _ : state) {
        auto h = w.startRoutine([]() -> engine::Routine { co_await engine::nextFrame(); }());
        engine.frames(1);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_StartAndFinishRoutine)->Unit(benchmark::kMicrosecond);

}  // namespace
