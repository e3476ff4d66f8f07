// Awaited tweens: 1,600 tweens in 100 groups of 16, each group awaited by its own routine.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TweenGroup.h"

namespace {

constexpr int GROUPS = 100, PER_GROUP = 16;

struct Dealer : engine::Behaviour {
    std::vector<engine::Node*> cards;
    long rounds = 0;
    // Deals its cards again and again, awaiting each deal as one group.
    engine::Routine deal(int first, float seconds) {
        for (;;) {
            engine::TweenGroup flight;
            for (int i = 0; i < PER_GROUP; ++i) {
                engine::Node& card = *cards[static_cast<std::size_t>(first + i)];
                float x = card.transform().localPosition().x > 0 ? 0.0f : 100.0f;
                flight += engine::Tween::moveLocal(card, {x, float(i), 0}, seconds).ease(engine::Ease::OutQuad);
            }
            co_await flight;
            ++rounds;
        }
    }
};

void run(benchmark::State& state, float seconds) {
    engine::Engine engine;
    auto& dealer = engine::Node::create("Dealer").add<Dealer>();
    for (int i = 0; i < GROUPS * PER_GROUP; ++i) dealer.cards.push_back(&engine::Node::create("Card"));
    for (int g = 0; g < GROUPS; ++g) dealer.startRoutine(dealer.deal(g * PER_GROUP, seconds));
    engine.frames(2);
    for (auto _ : state) engine.frames(1);
    state.counters["tweens"] = double(engine::Tween::activeCount());
    state.counters["deals/frame"] = benchmark::Counter(double(dealer.rounds) / double(state.iterations()));
}

// Every tween in flight: one step of all 1,600 and their groups.
void BM_AwaitedGroups1600InFlight(benchmark::State& state) {
    run(state, 1000.0f);
}
BENCHMARK(BM_AwaitedGroups1600InFlight)->Unit(benchmark::kMicrosecond);

// Deals of three frames: every third frame each group ends, wakes its routine and deals again.
void BM_AwaitedGroups1600Churning(benchmark::State& state) {
    run(state, 3.0f / 60);
}
BENCHMARK(BM_AwaitedGroups1600Churning)->Unit(benchmark::kMicrosecond);

}  // namespace
