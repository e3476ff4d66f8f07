// Cost of the SDL backend's text drawing. The frame of a card table is measured in bench/table, where the
// cards are painted.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/sdl/FontSet.h"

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

}  // namespace
