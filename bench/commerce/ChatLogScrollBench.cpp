// The table's chat log scrolling on the SDL software renderer with changed-area drawing (each frame redraws the
// log's rows alone): 1 and 100 new lines a frame for 300 frames, with what the process holds afterwards beyond
// what it held before (resident memory) and the lines the renderer keeps laid out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/MessageLog.h"
#include "bench/support/OffscreenBackend.h"
#include "commerce/chat/ChatLogAdapter.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/widgets/Image.h"

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_SdlChatLogScrolling(benchmark::State& state) {
    const int linesAFrame = static_cast<int>(state.range(0));
    constexpr int FRAMES = 300;
    engine::MainThread::markMainThread();
    MessageLog::instance().clear();
    auto engine = bench_support::offscreenEngine(state, true);
    if (!engine) return;
    engine::Node& felt = engine::Node::create("Felt");
    felt.transform().setAnchors({0, 0}, {1, 1});
    felt.add<engine::Image>().setSprite("table_felt");
    engine::Node& area = engine::Node::create("ChatLog");
    area.transform().setSize({420, 600});
    ChatLogAdapter::make(area);
    int line = 0;
    auto frame = [&] {
        for (int i = 0; i < linesAFrame; ++i, ++line)
            MessageLog::instance().putMessage(" # player" + std::to_string(line % 50) + ": vào bàn 104 không? " +
                                              std::to_string(line));
        engine->frames(1);
    };
    for (int i = 0; i < 30; ++i) frame();  // the log full, its rows made
    auto& sdl = static_cast<engine::SdlBackend&>(engine->backend());
    double added = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        for (int i = 0; i < FRAMES; ++i) frame();
        added = residentMegabytes() - before;
    }
    state.counters["added_MB"] = added;
    state.counters["kept_lines"] = static_cast<double>(sdl.textTextureCount());
    MessageLog::instance().clear();
}
BENCHMARK(BM_SdlChatLogScrolling)->Arg(1)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
