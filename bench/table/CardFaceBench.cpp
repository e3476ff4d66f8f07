// Card faces painted when first shown (CardPainter through the renderer's stand-ins): the whole deck of 52 and the
// back, at the sizes a Mau Binh showdown shows them (a seat's small rows, the middle rows, the user's own hand),
// each iteration with a fresh glyph cache, as the first showing of a size has; then the 30 Chan cards at a hand's
// size. Items a second: faces.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/StandIns.h"
#include "table/cards/CardPainter.h"

namespace {

std::vector<std::string> deck(bool chan) {
    std::vector<std::string> out;
    if (chan) {
        for (const char* suit : {"ven", "van", "sach"})
            for (int rank = 0; rank <= 9; ++rank) out.push_back(suit + std::to_string(rank));
        return out;
    }
    for (int code = 1; code <= 52; ++code) out.push_back("card_" + std::to_string(code));
    out.push_back("card_back");
    return out;
}

void BM_CardFacesFirstShow(benchmark::State& state) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{46, 64}, {70, 98}, {104, 146}, {44, 150}};
    const Size size = sizes[state.range(0)];
    const bool chan = state.range(0) == 3;
    engine::Subscription cards = CardPainter::install();
    engine::FontSet fonts;
    const std::vector<std::string> faces = deck(chan);
    for (auto _ : state) {
        engine::StandIns standIns(fonts);
        for (const std::string& face : faces) {
            SDL_Surface* painted = standIns.draw(face, size.w, size.h, false);
            benchmark::DoNotOptimize(painted);
            SDL_FreeSurface(painted);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(faces.size()));
    state.SetLabel(std::to_string(size.w) + " x " + std::to_string(size.h) + (chan ? ", Chan" : ""));
}
BENCHMARK(BM_CardFacesFirstShow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
