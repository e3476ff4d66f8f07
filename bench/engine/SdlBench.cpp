// Cost of the SDL backend's text drawing, and of a still frame of labels (a sign-in form at rest). The frame of a
// card table is measured in bench/table, where the cards are painted.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

// One 28 px text line laid out and rendered into a picture, as happens when a text is not in the texture cache
// (a new text each time).
void BM_SdlUncachedTextLine(benchmark::State& state) {
    engine::FontSet fonts;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = "Người chơi " + std::to_string(i++) + " đặt cược";
        int baseline = 0;
        SDL_Surface* s = fonts.renderLine(text, 28, false, false, &baseline);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_SdlUncachedTextLine)->Unit(benchmark::kMicrosecond);

// A frame of a still screen of 40 labels (colour markup, wrapped lines, Vietnamese) over panels, measured by the
// real fonts: the walk that builds the draw list and finds it unchanged; nothing is presented.
void BM_SdlStillFrameOfLabels(benchmark::State& state) {
    engine::SdlBackend::Options o;
    o.sound = false;
    auto backend = engine::SdlBackend::create(o);
    if (!backend) {
        state.SkipWithError("no SDL offscreen renderer");
        return;
    }
    engine::Engine engine(std::move(backend));
    for (int i = 0; i < 40; ++i) {
        engine::Node& panel = engine::Node::create("Panel" + std::to_string(i));
        panel.transform().setSize({300, 80});
        panel.transform().setAnchoredPosition({float(i % 4) * 310 - 465, float(i / 4) * 70 - 315});
        panel.add<engine::Image>().setSprite("panel");
        engine::Node& label = panel.addChild("Label");
        label.transform().setSize({280, 70});
        engine::Text& t = label.add<engine::Text>();
        t.setSize(20).setWrap(i % 2 == 0);
        t.setText("<color=#ffd75e>Bàn " + std::to_string(i) + "</color> cược <b>1,000</b> vàng, người chơi đặt cược");
    }
    engine.frames(2);
    for (auto _ : state) engine.frames(1);
    state.counters["drawItems"] = double(engine.lastDrawList().items.size());
}
BENCHMARK(BM_SdlStillFrameOfLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
