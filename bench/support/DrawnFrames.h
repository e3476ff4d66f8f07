#pragma once
// The timed loop of the frame benchmarks: one drawn frame an iteration. A frame that changes nothing is not drawn
// again, so a small mark blinks each frame; `step`, when given, runs before each frame.
#include <functional>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"

namespace bench_support {

inline void drawFrames(benchmark::State& state, engine::Engine& engine, const std::function<void()>& step = {}) {
    auto& blink = engine::Node::create("Blink").add<engine::Image>();
    blink.node().transform().setSize({8, 8});
    bool on = false;
    for (auto _ : state) {
        if (step) step();
        blink.node().setAlpha((on = !on) ? 1.0f : 0.5f);
        engine.frames(1);
    }
}

}  // namespace bench_support
