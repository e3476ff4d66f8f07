// Frame cost of the SDL backend's software renderer drawing a card table: our felt from the packed art and 52
// face-up cards painted by the table layer's card painter, at 1280 x 720.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "table/cards/CardPainter.h"

namespace {

// A felt table with four seats of 13 face-up cards each, fanned, and the seats' names.
void buildCardTable() {
    static const char* suits[] = {"bich", "tep", "ro", "co"};
    static const char* names[] = {"Bạn", "ผู้เล่น 2", "Người chơi 3", "Người chơi 4"};
    auto& table = engine::Node::create("Table");
    table.transform().setAnchors({0, 0}, {1, 1});
    table.transform().setSizeDelta({0, 0});
    table.add<engine::Image>().setSprite("table_felt");
    for (int seat = 0; seat < 4; ++seat) {
        for (int face = 1; face <= 13; ++face) {
            auto& card = table.addChild("Card");
            card.transform().setAnchor({0.5f, 0.5f});
            card.transform().setAnchoredPosition({(face - 7) * 36.0f, 220.0f - seat * 150.0f});
            card.transform().setLocalEulerAngles({0, 0, (face - 7) * -3.0f});
            card.transform().setSize({84, 118});
            card.add<engine::Image>().setSprite("a_" + std::to_string(face) + suits[seat]);
        }
        auto& label = table.addChild("Seat");
        label.transform().setAnchor({0.5f, 0.5f});
        label.transform().setAnchoredPosition({-420, 220.0f - seat * 150.0f});
        label.transform().setSize({300, 32});
        label.add<engine::Text>().setText(names[seat]).setSize(24);
    }
}

// One whole frame: the engine's update and draw-list walk, then the software renderer drawing the list into
// the 1280 x 720 picture. The painted card pictures and text textures are made in the first frames and kept. A
// frame that changes nothing is not drawn again, so a small mark blinks each frame, as something on a table
// always moves.
void BM_SdlFrame52CardTable(benchmark::State& state) {
    engine::Subscription cards = CardPainter::install();
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    buildCardTable();
    engine->frames(3);
    bench_support::drawFrames(state, *engine);
}
BENCHMARK(BM_SdlFrame52CardTable)->Unit(benchmark::kMillisecond);

// The first frame of the same table: every card picture painted and every text laid out afresh.
void BM_SdlFirstFrame52CardTable(benchmark::State& state) {
    engine::Subscription cards = CardPainter::install();
    for (auto _ : state) {
        auto backend = bench_support::offscreenBackend();
        engine::Engine engine(std::move(backend));
        buildCardTable();
        engine.frames(1);
    }
}
BENCHMARK(BM_SdlFirstFrame52CardTable)->Unit(benchmark::kMillisecond);

}  // namespace
