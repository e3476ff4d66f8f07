// Frame time of a 10,000-row list scrolling: the recycling list view against the same rows all built.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"
#include "ui/ListView.h"

namespace {

constexpr int ROWS = 10'000;
constexpr float ROW_HEIGHT = 64;

// The view is ten rows high, 640 / ROW_HEIGHT = 10, and both benchmarks scroll inside this same
// size.
engine::Node& viewNode() {
    engine::Node& n = engine::Node::create("List");
    n.transform().setSize({600, 640});
    return n;
}

// The child names given here are the ones bindRow looks up, so rename them in both places.
void buildRow(engine::Node& row) {
    row.add<engine::Image>().setSprite("row_bg");
    row.child("Name").add<engine::Text>().setSize(24);
    row.child("Gold").add<engine::Text>().setSize(24);
}

// Needs a row that buildRow has already been through, since the lookups are dereferenced directly.
// Both benchmarks use this pair, which keeps their rows alike.
void bindRow(engine::Node& row, std::size_t i) {
    row.findChild("Name")->get<engine::Text>()->setText("Player " + std::to_string(i));
    row.findChild("Gold")->get<engine::Text>()->setText(std::to_string(i * 1000) + " gold");
}

// Scrolls by a few rows a frame, back to the top at the end.
void scrollEachFrame(benchmark::State& state, engine::Engine& engine, engine::ScrollView& view) {
    float offset = 0;
    for (auto _ : state) {
        // A step is 3.3 * 64 = 211.2, so new rows come into view on each frame and the view's edge
        // cuts them at varying heights.
        offset += 3.3f * ROW_HEIGHT;
        if (offset > view.maxOffset()) offset = 0;
        view.setOffset(offset);
        engine.frames(1);
    }
    // Read once after the loop, so it describes the last drawn frame and costs the timing nothing.
    state.counters["drawItems"] = double(engine.lastDrawList().items.size());
}

void BM_ListView10000RowsScrolling(benchmark::State& state) {
    engine::Engine engine;
    auto& list = viewNode().add<ui::ListView>();
    list.setRowBuilder(buildRow).setBinder(bindRow).setRowSize({0, ROW_HEIGHT});
    list.setCount(ROWS);
    // Two frames run before the timed loop, which keeps the first layout out of the measurement.
    engine.frames(2);
    scrollEachFrame(state, engine, list.scrollView());
    // Reported under the same counter name as in the other benchmark, to set the list's nodes
    // against ROWS.
    state.counters["rowNodes"] = double(list.nodeCount());
}
BENCHMARK(BM_ListView10000RowsScrolling)->Unit(benchmark::kMicrosecond);

void BM_AllRowsBuilt10000Scrolling(benchmark::State& state) {
    engine::Engine engine;
    auto& view = viewNode().add<engine::ScrollView>();
    auto& content = view.content();
    // The layout places the rows one under another, so each needs just its size.
    content.add<engine::VerticalLayout>();
    for (int i = 0; i < ROWS; ++i) {
        auto& row = content.addChild("Row");
        row.transform().setSize({600, ROW_HEIGHT});
        buildRow(row);
        bindRow(row, static_cast<std::size_t>(i));
    }
    engine.frames(2);
    scrollEachFrame(state, engine, view);
    state.counters["rowNodes"] = double(ROWS);
}
BENCHMARK(BM_AllRowsBuilt10000Scrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
