// Cost of the SDL backend's text drawing, of its software turn, blend and stretch and of a still frame of labels (a
// sign-in form at rest). The frame of a card table is measured in bench/table, where the cards are painted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SoftBlend.h"
#include "engine/backend/sdl/SoftBlendWide.h"
#include "engine/backend/sdl/SoftFill.h"
#include "engine/backend/sdl/SoftStretch.h"
#include "engine/backend/sdl/SoftTurn.h"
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

// Pictures for the software turn, painted here so the figures need no bundle: twelve soft beams from the middle
// and a ring of eight small stars are mostly see-through, as a VIP seat's rays and sparkles are; the third is
// opaque everywhere.
enum class TurnPicture { Rays, Sparkles, Opaque };

SDL_Surface* turnPicture(TurnPicture kind, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    const double mid = size / 2.0, pi = 3.14159265358979323846;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - mid, dy = y + 0.5 - mid, r = std::hypot(dx, dy) / mid;
            double a = 1;
            if (kind == TurnPicture::Rays) {
                // Within 4.5 degrees of one of the beams, fading out towards the rim.
                const double turn = std::fmod(std::atan2(dy, dx) * 180 / pi + 360, 30);
                a = (turn < 4.5 || turn > 25.5) && r < 1 ? 0.7 * (1 - r) : 0;
            } else if (kind == TurnPicture::Sparkles) {
                a = 0;
                for (int k = 0; k < 8; ++k) {
                    const double sx = dx - std::cos(k * pi / 4) * mid * 0.82,
                                 sy = dy - std::sin(k * pi / 4) * mid * 0.82;
                    const double d = (std::fabs(sx) + std::fabs(sy)) / (mid * 0.1);
                    if (d < 1) a = std::max(a, (k % 2 ? 0.6 : 1.0) * (1 - d));
                }
            }
            const auto shade = static_cast<std::uint32_t>(x * 255 / size);
            row[x] = (static_cast<std::uint32_t>(a * 255) << 24) | 0xF0D000u | shade;
        }
    }
    return s;
}

// One turned picture drawn by the software turn onto a 300 x 300 window-like target, a quarter degree further
// each time: a VIP seat's rays (400 texels shown 270 px wide), its sparkles (352 texels, 245 px), and an opaque
// picture of the rays' size, where every pixel is blended. With a second argument of 1 ("cold"), each draw takes
// the next of eight copies of the picture (5 MB of kept pixels for the rays), as a table of several VIP seats does
// between two showings, so the picture comes from far caches or memory, not from the last draw; then the rays and
// sparkles are drawn at a seat's size on a 1280 x 720 window (206 and 181 px).
void BM_SoftTurn(benchmark::State& state) {
    const auto kind = static_cast<TurnPicture>(state.range(0));
    const bool cold = state.range(1) != 0;
    const int texels = kind == TurnPicture::Sparkles ? 352 : 400;
    const float shown = cold ? (kind == TurnPicture::Sparkles ? 181 : 206) : kind == TurnPicture::Sparkles ? 245 : 270;
    SDL_Surface* picture = turnPicture(kind, texels);
    std::vector<engine::TurnSource> sources(cold ? 8 : 1);
    for (engine::TurnSource& source : sources) source = engine::TurnSource::of(picture, {0, 0, texels, texels});
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    float degrees = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        engine::drawTurned(target, {0, 0, 300, 300}, sources[next++ % sources.size()],
                           {150, 150, shown, shown, degrees += 0.25f, {255, 255, 255, 255}});
        benchmark::DoNotOptimize(target->pixels);
    }
    const char* name = kind == TurnPicture::Rays ? "rays" : kind == TurnPicture::Sparkles ? "sparkles" : "opaque";
    state.SetLabel(std::string(name) + (cold ? ", cold" : ""));
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_SoftTurn)->ArgsProduct({{0, 1, 2}, {0}})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

// The roulette's tilted, turning wheel: a round opaque picture of 512 texels (see-through outside its circle)
// mapped onto a parallelogram of about 194k pixels of a 1280 x 720 window-like target, a degree further each
// time, by SDL's software renderer (a textured quad of two triangles, as the renderer drew it) and by our own
// mapping (SoftTurn's sampling). Pixels a second: the parallelogram's. With 2 ("cold"), ours with 16 MB written
// between two draws, as a window's frame and its showing write that much between two of the wheel's: the picture
// and the target's pixels come from far caches or memory, not from the last draw. With 3 ("cold, shown"), as 2 and
// the target read whole by another thread between two draws, as a display server reads a window's pixels to show
// them: the target's lines come back from another processor's caches.
void BM_SkewedWheel(benchmark::State& state) {
    const bool ours = state.range(0) != 0, cold = state.range(0) >= 2, shown = state.range(0) == 3;
    std::vector<std::uint8_t> elsewhere(cold ? 16u << 20 : 0);
    constexpr int TEXELS = 512;
    SDL_Surface* picture = turnPicture(TurnPicture::Opaque, TEXELS);
    for (int y = 0; y < TEXELS; ++y)
        for (int x = 0; x < TEXELS; ++x)
            if (std::hypot(x + 0.5 - TEXELS / 2.0, y + 0.5 - TEXELS / 2.0) > TEXELS / 2.0)
                reinterpret_cast<std::uint32_t*>(static_cast<char*>(picture->pixels) + y * picture->pitch)[x] = 0;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const engine::TurnSource source = engine::TurnSource::of(picture, {0, 0, TEXELS, TEXELS});
    // A disc 560 px across seen from above at a slant: 560 x 350 on screen, turned about its middle.
    const float cx = 640, cy = 330, rx = 280, ry = 175;
    // The showing thread: reads the target whole each time `show` is raised, then lowers it.
    std::atomic<int> show{0};
    std::thread viewer;
    if (shown)
        viewer = std::thread([&] {
            for (;;) {
                show.wait(0, std::memory_order_acquire);
                if (show.load(std::memory_order_acquire) == 2) return;
                std::uint32_t sum = 0;
                const auto* pixels = static_cast<const std::uint32_t*>(target->pixels);
                for (int k = 0; k < target->h * target->pitch / 4; k += 16) sum += pixels[k];
                benchmark::DoNotOptimize(sum);
                show.store(0, std::memory_order_release);
                show.notify_one();
            }
        });
    double degrees = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            std::fill(elsewhere.begin(), elsewhere.end(), static_cast<std::uint8_t>(degrees));
            benchmark::DoNotOptimize(elsewhere.data());
            if (shown) {
                show.store(1, std::memory_order_release);
                show.notify_one();
                show.wait(1, std::memory_order_acquire);
            }
            state.ResumeTiming();
        }
        const double a = (degrees += 1) * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
        // The picture's axes turned in its own plane, then squeezed by the slant.
        const float ux = static_cast<float>(c * rx), uy = static_cast<float>(s * ry);
        const float vx = static_cast<float>(-s * rx), vy = static_cast<float>(c * ry);
        const SDL_FPoint corner[4] = {{cx - ux - vx, cy - uy - vy},
                                      {cx + ux - vx, cy + uy - vy},
                                      {cx + ux + vx, cy + uy + vy},
                                      {cx - ux + vx, cy - uy + vy}};
        if (ours) {
            engine::drawSkewed(
                target, {0, 0, 1280, 720}, source,
                {corner[0].x, corner[0].y, corner[1].x, corner[1].y, corner[3].x, corner[3].y, {255, 255, 255, 255}});
        } else {
            const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            SDL_Vertex q[4];
            for (int i = 0; i < 4; ++i) q[i] = {corner[i], {255, 255, 255, 255}, uv[i]};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, texture, q, 4, order, 6);
            SDL_RenderFlush(renderer);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    if (shown) {
        show.store(2, std::memory_order_release);
        show.notify_one();
        viewer.join();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(4 * rx * ry));
    const char* label = shown ? "our own mapping, cold, shown" : cold ? "our own mapping, cold" : "our own mapping";
    state.SetLabel(ours ? label : "SDL's triangles");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_SkewedWheel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A dim layer behind a panel: black at 60% over the whole of a 1280 x 720 window-like target, by SDL's software
// renderer's blended fill and by our own row fill. Pixels a second: the window's.
void BM_DimLayer(benchmark::State& state) {
    const bool ours = state.range(0) != 0;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        if (ours) {
            engine::fillBlended(target, {0, 0, 1280, 720}, {0, 0, 1280, 720}, {0, 0, 0, 153});
        } else {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 153);
            const SDL_FRect all{0, 0, 1280, 720};
            SDL_RenderFillRectF(renderer, &all);
            SDL_RenderFlush(renderer);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.SetItemsProcessed(state.iterations() * 1280 * 720);
    state.SetLabel(ours ? "our own row fill" : "SDL's blended fill");
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_DimLayer)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A VIP seat's halo (206 x 206, soft and mostly see-through at its rim) laid upright over a window-like XRGB
// target: by SDL's software renderer from a texture (plain, then with a colour and alpha mod, as a tinted halo
// was drawn), and by our own blend from its premultiplied copy (plain, tinted; eight pixels at a time where the CPU
// can, then four at a time alone). Pixels a second: the halo's.
void BM_SdlUprightHalo(benchmark::State& state) {
    const bool ours = state.range(0) >= 2, tinted = state.range(0) % 2 == 1, narrow = state.range(0) >= 4;
    constexpr int SIZE = 206;
    SDL_Surface* halo = turnPicture(TurnPicture::Rays, SIZE);
    // A halo's ring rather than rays: alpha falls off from the middle, all of it inked.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            auto& p = reinterpret_cast<std::uint32_t*>(static_cast<char*>(halo->pixels) + y * halo->pitch)[x];
            const double r = std::hypot(x + 0.5 - SIZE / 2.0, y + 0.5 - SIZE / 2.0) / (SIZE / 2.0);
            p = (static_cast<std::uint32_t>(std::clamp(1 - r, 0.0, 1.0) * 230) << 24) | (p & 0x00FFFFFFu);
        }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, halo);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color tint = tinted ? SDL_Color{255, 215, 94, 200} : SDL_Color{255, 255, 255, 255};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const engine::BlendSource source = engine::BlendSource::of(halo, {0, 0, SIZE, SIZE});
    const SDL_Rect at{47, 47, SIZE, SIZE};
    engine::wide::allow(!narrow);
    for (auto _ : state) {
        if (ours) {
            engine::drawBlended(target, {0, 0, 300, 300}, source, at.x, at.y, tint);
        } else {
            SDL_RenderCopy(renderer, texture, nullptr, &at);
            SDL_RenderFlush(renderer);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
    engine::wide::allow(true);
    state.SetLabel(std::string(ours ? "ours" : "SDL") + (tinted ? ", tinted" : "") +
                   (ours ? narrow || !engine::wide::available() ? ", 4 px" : ", 8 px" : ""));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(halo);
}
BENCHMARK(BM_SdlUprightHalo)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// An opaque felt of w x h, every pixel unlike its neighbours.
SDL_Surface* feltPicture(int w, int h) {
    SDL_Surface* felt = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<char*>(felt->pixels) + y * felt->pitch)[x] =
                0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 3) & 0xFFFFFF);
    return felt;
}

// The felt under three VIP seats, copied again at each showing of their decorations: an opaque window-sized kept
// copy, whose rows lie 5 KB apart and are long out of the cache by the next showing (a 32 MB sweep between
// iterations, not timed, stands for the rest of a frame). Pixels a second: the three seats' boxes.
void BM_SoftFeltUnderSeats(benchmark::State& state) {
    constexpr int W = 1280, H = 720, BOX = 206;
    SDL_Surface* felt = feltPicture(W, H);
    const engine::BlendSource source = engine::BlendSource::of(felt, {0, 0, W, H});
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
    std::vector<char> sweep(32u << 20, 1);
    const SDL_Rect seats[] = {{100, 40, BOX, BOX}, {700, 20, BOX, BOX}, {1050, 300, BOX, BOX}};
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
        state.ResumeTiming();
        for (const SDL_Rect& seat : seats) engine::drawBlended(target, seat, source, 0, 0, {255, 255, 255, 255});
        benchmark::DoNotOptimize(target->pixels);
    }
    benchmark::DoNotOptimize(sweep.data());
    state.SetItemsProcessed(state.iterations() * 3 * BOX * BOX);
    SDL_FreeSurface(target);
    SDL_FreeSurface(felt);
}
BENCHMARK(BM_SoftFeltUnderSeats)->Unit(benchmark::kMicrosecond);

// A flying 120 x 170 card (opaque but for its rounded, see-through corners) drawn smoothed at nine sizes from 0.6 to
// 1.0 of its own, at fractions of a pixel, over a window-like XRGB target: by SDL's software renderer from a texture
// (plain, then with a colour and alpha mod), and by our own stretch from its pixels (plain, tinted). Pixels a
// second: the drawn ones.
void BM_SdlStretchedCard(benchmark::State& state) {
    const bool ours = state.range(0) >= 2, tinted = state.range(0) % 2 == 1;
    constexpr int W = 120, H = 170, CORNER = 10;
    SDL_Surface* card = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int cx = std::clamp(x, CORNER, W - 1 - CORNER), cy = std::clamp(y, CORNER, H - 1 - CORNER);
            const bool in = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= CORNER * CORNER;
            const auto rgb = static_cast<std::uint32_t>(((x * 37 + y * 11) & 0xFF) << 16 | ((x * y) & 0xFF));
            reinterpret_cast<std::uint32_t*>(static_cast<char*>(card->pixels) + y * card->pitch)[x] =
                in ? 0xFF000000u | rgb : rgb;
        }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, card);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SDL_Color tint = tinted ? SDL_Color{255, 230, 200, 210} : SDL_Color{255, 255, 255, 255};
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const engine::StretchTexels texels = engine::StretchTexels::of(card);
    std::vector<SDL_FRect> sizes;
    std::int64_t pixels = 0;
    for (int k = 0; k <= 8; ++k) {
        const float scale = 0.6f + 0.05f * static_cast<float>(k);
        sizes.push_back({30.3f + k * 2.7f, 40.6f + k * 1.9f, W * scale, H * scale});
        pixels += static_cast<std::int64_t>(W * scale) * static_cast<std::int64_t>(H * scale);
    }
    for (auto _ : state) {
        for (const SDL_FRect& to : sizes) {
            if (ours) {
                const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                                  static_cast<int>(to.h)};
                engine::drawStretched(target, {0, 0, 300, 300}, texels, {0, 0, W, H}, at, tint);
            } else {
                SDL_RenderCopyF(renderer, texture, nullptr, &to);
                SDL_RenderFlush(renderer);
            }
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetLabel(std::string(ours ? "ours" : "SDL") + (tinted ? ", tinted" : ""));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(card);
}
BENCHMARK(BM_SdlStretchedCard)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A camera glide's two big pictures, stretched anew at each frame of it into a 1280 x 720 XRGB window: the roulette
// bowl (704 x 704, opaque within its round rim) shrunk to about 465 x 366, and the board (700 x 300, opaque) grown
// across to about 739 x 250, at five sizes of a glide's frames, a pixel apart. With a second argument of 1, drawn in
// four bands a quarter of the picture high each (as around a wheel's core, cut as the whole is); with a third of 1,
// the four-pixel rows alone, as on a CPU without AVX2; with a fourth of 1 ("from memory"), each draw stretches the
// next of 32 copies of the picture, more than the last level of cache holds, as a window's frame finds it between
// two showings among all else it draws. Pixels a second: the drawn ones.
void BM_StretchedGlide(benchmark::State& state) {
    const bool board = state.range(0) == 1, banded = state.range(1) != 0, narrow = state.range(2) != 0;
    const int W = board ? 700 : 704, H = board ? 300 : 704;
    std::vector<SDL_Surface*> pictures(state.range(3) != 0 ? 32 : 1);
    for (SDL_Surface*& picture : pictures) {
        picture = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double dx = x - W / 2.0, dy = y - H / 2.0;
                const bool in = board || dx * dx + dy * dy <= (W / 2.0) * (W / 2.0);
                const auto rgb = static_cast<std::uint32_t>(((x * 37 + y * 11) & 0xFF) << 16 |
                                                            ((x * 5 + y * 53) & 0xFF) << 8 | ((x * y) & 0xFF));
                reinterpret_cast<std::uint32_t*>(static_cast<char*>(picture->pixels) + y * picture->pitch)[x] =
                    in ? 0xFF000000u | rgb : rgb;
            }
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    std::vector<SDL_Rect> sizes;
    std::int64_t pixels = 0;
    for (int k = 0; k < 5; ++k) {
        sizes.push_back(board ? SDL_Rect{270 - k, 400 - k, 739 + 2 * k, 250 + k}
                              : SDL_Rect{407 - k, 150 - k, 465 + 2 * k, 366 + k});
        pixels += std::int64_t{sizes.back().w} * sizes.back().h;
    }
    const SDL_Rect window{0, 0, 1280, 720};
    engine::wide::allow(!narrow);
    std::size_t next = 0;
    for (auto _ : state) {
        for (const SDL_Rect& to : sizes) {
            const engine::StretchTexels texels = engine::StretchTexels::of(pictures[next++ % pictures.size()]);
            if (!banded) {
                engine::drawStretched(target, window, texels, {0, 0, W, H}, to, {255, 255, 255, 255});
                continue;
            }
            for (int band = 0; band < 4; ++band) {
                const SDL_Rect clip{0, to.y + band * to.h / 4, 1280, (band + 1) * to.h / 4 - band * to.h / 4};
                engine::drawStretched(target, clip, texels, {0, 0, W, H}, to, {255, 255, 255, 255}, &window);
            }
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    engine::wide::allow(true);
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetLabel(std::string(board ? "board" : "bowl") + (banded ? ", in bands" : "") +
                   (narrow ? ", four-pixel rows" : "") + (pictures.size() > 1 ? ", from memory" : ""));
    SDL_FreeSurface(target);
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}
BENCHMARK(BM_StretchedGlide)
    ->ArgsProduct({{0, 1}, {0, 1}, {0}, {0, 1}})
    ->ArgsProduct({{0, 1}, {0}, {1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A VIP seat's rays and sparkles (400 and 352 texels) sampled into a turned copy at a seat's size on a 1280 x 720
// window (206 and 181 px), a quarter degree further each time, as a frame does once for all the seats that show
// them. With a second argument of 1 ("cold"), each copy samples the next of eight copies of the picture, from far
// caches; with 2 ("from memory"), of 64 copies, more than the last level of cache holds, as a window's frame finds
// them between two showings among all else it draws. With a third of 1, the four-pixel rows alone, as on a CPU
// without AVX2. With a fourth of 1 ("own size"), the pictures of a window 1280 wide, shown at about their own size
// (200 and 176 texels at 206 and 181 px), whose rows step less than a texel. Pixels a second: the copy's box.
void BM_TurnedCopyMake(benchmark::State& state) {
    const auto kind = static_cast<TurnPicture>(state.range(0));
    const int cold = static_cast<int>(state.range(1));
    const bool narrow = state.range(2) != 0;
    const bool ownSize = state.range(3) != 0;
    const int texels = (kind == TurnPicture::Sparkles ? 352 : 400) / (ownSize ? 2 : 1);
    const float shown = kind == TurnPicture::Sparkles ? 181 : 206;
    SDL_Surface* picture = turnPicture(kind, texels);
    std::vector<engine::TurnSource> sources(cold == 2 ? 64 : cold == 1 ? 8 : 1);
    for (engine::TurnSource& source : sources) source = engine::TurnSource::of(picture, {0, 0, texels, texels});
    engine::wide::allow(!narrow);
    engine::TurnedCopy copy;
    float degrees = 0;
    std::size_t next = 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        copy.make(sources[next++ % sources.size()],
                  {640.4f, 360.7f, shown, shown, degrees += 0.25f, {255, 255, 255, 255}});
        benchmark::DoNotOptimize(copy.pixels.data());
        pixels += static_cast<std::int64_t>(copy.box.w) * copy.box.h;
    }
    engine::wide::allow(true);
    state.SetItemsProcessed(pixels);
    state.SetLabel(std::string(kind == TurnPicture::Rays ? "rays" : "sparkles") +
                   (cold == 2   ? ", from memory"
                    : cold == 1 ? ", cold"
                                : "") +
                   (narrow ? ", four-pixel rows" : "") + (ownSize ? ", own size" : ""));
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_TurnedCopyMake)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}, {0}})
    ->ArgsProduct({{0, 1}, {0, 2}, {0}, {1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The opaque felt (1280 x 720) copied at its own size under three VIP seats' boxes, as each showing of their
// decorations draws it again, onto a window-like XRGB target: by SDL's software renderer from a texture in the
// target's format, unblended, cut by the seat's clip; and by our own copy of its rows (drawCopied). Cold as
// BM_SoftFeltUnderSeats is (a 32 MB sweep between iterations, not timed). Pixels a second: the three boxes.
void BM_SoftFeltCopy(benchmark::State& state) {
    const bool ours = state.range(0) != 0;
    constexpr int W = 1280, H = 720, BOX = 206;
    SDL_Surface* felt = feltPicture(W, H);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* same = SDL_ConvertSurfaceFormat(felt, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, same);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const engine::CopySource source = engine::CopySource::of(felt, {0, 0, W, H}, SDL_PIXELFORMAT_RGB888);
    std::vector<char> sweep(32u << 20, 1);
    const SDL_Rect seats[] = {{100, 40, BOX, BOX}, {700, 20, BOX, BOX}, {1050, 300, BOX, BOX}};
    const SDL_Rect all{0, 0, W, H};
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
        state.ResumeTiming();
        for (const SDL_Rect& seat : seats) {
            if (ours) {
                engine::drawCopied(target, seat, source, 0, 0);
            } else {
                SDL_RenderSetClipRect(renderer, &seat);
                SDL_RenderCopy(renderer, texture, nullptr, &all);
                SDL_RenderFlush(renderer);
            }
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    benchmark::DoNotOptimize(sweep.data());
    state.SetItemsProcessed(state.iterations() * 3 * BOX * BOX);
    state.SetLabel(ours ? "ours" : "SDL");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(same);
    SDL_FreeSurface(target);
    SDL_FreeSurface(felt);
}
BENCHMARK(BM_SoftFeltCopy)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A shaded line of text (150 x 34, letters' strokes opaque, see-through between them and soft at their edges)
// over a window-like XRGB target, its colour running from gold to amber: by SDL's software renderer as two
// textured triangles with those corner colours, and by our own blend (drawShaded). Pixels a second: the line's.
void BM_SdlShadedLine(benchmark::State& state) {
    const bool ours = state.range(0) != 0;
    constexpr int W = 150, H = 34;
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int stroke = std::abs(x % 9 - 4) + (y < 6 || y > 27 ? 4 : 0);
            const std::uint32_t a = stroke <= 1 ? 255 : stroke == 2 ? 120 : 0;
            reinterpret_cast<std::uint32_t*>(static_cast<char*>(line->pixels) + y * line->pitch)[x] =
                (a << 24) | 0xFFFFFFu;
        }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 100, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const engine::BlendSource source = engine::BlendSource::of(line, {0, 0, W, H});
    const SDL_Color top{255, 236, 150, 255}, bottom{230, 150, 20, 255};
    const SDL_Rect at{40, 30, W, H};
    const float x0 = at.x, y0 = at.y, x1 = at.x + W, y1 = at.y + H;
    const SDL_Vertex q[4] = {
        {{x0, y0}, top, {0, 0}}, {{x1, y0}, top, {1, 0}}, {{x1, y1}, bottom, {1, 1}}, {{x0, y1}, bottom, {0, 1}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        if (ours) {
            engine::drawShaded(target, {0, 0, 300, 100}, source, at, top, bottom);
        } else {
            SDL_RenderGeometry(renderer, texture, q, 4, order, 6);
            SDL_RenderFlush(renderer);
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.SetItemsProcessed(state.iterations() * W * H);
    state.SetLabel(ours ? "ours" : "SDL");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_FreeSurface(line);
}
BENCHMARK(BM_SdlShadedLine)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A showing of VIP seats' decorations on a 1280 x 720 window-like XRGB target: each seat's rays (200 px, turning),
// glow (160 px, upright, pulsing) and sparkles (176 px, turning the other way) about its middle, alike at every
// seat. One by one (argument 0): each of the three sampled once into a copy and the three blended at each seat, as
// a frame drew them before; laid over (1): the three sampled into one copy, one over the other, blended once at
// each seat. The second argument is the number of seats. With a third of 24 ("from memory"), each showing samples
// the next of 24 sets of the pictures (36 MB, more than the last level of cache holds), as a window's frame finds
// them between two showings; with 1, the same pictures each time. With a fourth of 1 ("own size"), the pictures of
// a window 1280 wide (200, 160 and 176 texels), shown at about their own size. Items: seats shown.
SDL_Surface* glowPicture(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    const double mid = size / 2.0;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x + 0.5 - mid, y + 0.5 - mid) / mid;
            row[x] = static_cast<std::uint32_t>(std::max(0.0, 1 - r) * 200) << 24 | 0xFFE0A0u;
        }
    }
    return s;
}

void BM_SeatDecorationsShowing(benchmark::State& state) {
    const bool laidOver = state.range(0) != 0;
    const int seats = static_cast<int>(state.range(1));
    const int half = state.range(3) != 0 ? 2 : 1;
    SDL_Surface* pictures[3] = {turnPicture(TurnPicture::Rays, 400 / half), glowPicture(320 / half),
                                turnPicture(TurnPicture::Sparkles, 352 / half)};
    const int sets = static_cast<int>(state.range(2));
    std::vector<engine::TurnSource> sources;
    for (int k = 0; k < sets; ++k)
        for (SDL_Surface* picture : pictures)
            sources.push_back(engine::TurnSource::of(picture, {0, 0, picture->w, picture->h}));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target, nullptr, 0xFF204030);
    const SDL_Rect all{0, 0, 1280, 720};
    const float places[4][2] = {{300.4f, 220.7f}, {900.4f, 220.7f}, {300.4f, 520.7f}, {900.4f, 520.7f}};
    engine::TurnedCopy copies[3], composed;
    int showing = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(++showing) * 0.05f;
        const float pulse = 0.9f + 0.1f * std::sin(t * 3);
        const float sizes[3] = {200, 160 * pulse, 176}, degrees[3] = {5 * t, 0, -10 * t};
        const engine::TurnSource* set = &sources[static_cast<std::size_t>(showing % sets) * 3];
        engine::TurnLayer layers[3];
        for (int i = 0; i < 3; ++i)
            layers[i] = {&set[i],
                         engine::TurnAnchor::of(
                             {places[0][0], places[0][1], sizes[i], sizes[i], degrees[i], {255, 255, 255, 255}})
                             .local};
        if (laidOver) {
            composed.make(layers, 3);
        } else {
            for (int i = 0; i < 3; ++i) copies[i].make(&layers[i], 1);
        }
        for (int seat = 0; seat < seats; ++seat) {
            const engine::TurnAnchor at = engine::TurnAnchor::of(
                {places[seat][0], places[seat][1], sizes[0], sizes[0], degrees[0], {255, 255, 255, 255}});
            if (laidOver) {
                engine::drawTurnedCopy(target, all, composed, at.x, at.y);
            } else {
                for (const engine::TurnedCopy& copy : copies) engine::drawTurnedCopy(target, all, copy, at.x, at.y);
            }
        }
        benchmark::DoNotOptimize(target->pixels);
    }
    state.SetItemsProcessed(state.iterations() * seats);
    state.SetLabel(std::string(laidOver ? "laid over" : "one by one") + (sets > 1 ? ", from memory" : "") +
                   (half > 1 ? ", own size" : ""));
    SDL_FreeSurface(target);
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}
BENCHMARK(BM_SeatDecorationsShowing)
    ->ArgsProduct({{0, 1}, {2, 4}, {1, 24}, {0}})
    ->ArgsProduct({{1}, {2}, {1, 24}, {1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
