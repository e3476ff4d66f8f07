// The slot machine's longest spin (bonus symbols on reels 1 and 2: strips of 25, 29, 69, 109 and 149 symbols):
// building and destroying its strips, a frame with every reel tween of it in flight, and one SDL software frame
// at 1280 x 720 mid-spin on the developer preview.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameApplication.h"
#include "app/records/SlotResult.h"
#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/NetProbes.h"
#include "engine/widgets/Image.h"
#include "lobby/FlowPreview.h"
#include "minigames/slots/ControlPlay.h"
#include "minigames/slots/SlotsGameScene.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

// The answer of the longest spin, stored as the service router stores it: bonus symbols on reels 1 and 2.
void storeLongest() {
    SlotResult::revMatrix({{{9, 4, 6, 7, 8}, {3, 0, 6, 7, 8}, {0, 5, 6, 7, 8}}});
    SlotResult::numberLine.clear();
    SlotResult::soluong.clear();
    SlotResult::soduong = SlotResult::totalWin = 0;
    SlotResult::checkRun = SlotResult::checkAuto = true;
}

ControlPlay* openMachine(engine::Engine& engine) {
    engine::NetProbes::install(std::make_shared<engine::FakeNetProbes>());
    ClientScenes::registerAll();
    auto connection = ServerClient::create();
    connection->setOnConnecting(true);
    GameApplication::setConnection(connection);
    GameApplication::user().updateData(1001, 1'000'000, "lananh", 0);
    engine::Scenes::load(SlotsGameScene::NAME);
    engine.frames(3);
    engine::Node* machine = engine::Node::find("Machine");
    return machine ? machine->get<ControlPlay>() : nullptr;
}

void closeMachine(engine::Engine& engine) {
    engine::Scenes::load("TransitionScene");
    engine.frames(1);
    GameApplication::setConnection(nullptr);
    engine::NetProbes::install(nullptr);
    SlotResult::reset();
}

void BM_SlotLongestStripsBuiltAndDestroyed(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    ControlPlay* play = openMachine(engine);
    if (!play) {
        state.SkipWithError("no slot machine");
        return;
    }
    storeLongest();
    SlotResult::checkRun = false;
    const auto flags = SlotRules::findBonus(SlotResult::resultsMatrix);
    for (auto _ : state) {
        play->deleteItems();
        play->setItemCreat(flags);
        play->creat(play->itemCreat);
        engine.frames(1);  // the destroyed strip goes at the frame's end
    }
    int symbols = 0;
    for (int n : play->strips()) symbols += n + 3;
    state.counters["symbols"] = symbols;
    closeMachine(engine);
}
BENCHMARK(BM_SlotLongestStripsBuiltAndDestroyed)->Unit(benchmark::kMillisecond);

// The first 2 s of the spin, when every strip symbol is moving: per frame.
void BM_SlotFrameWithEveryReelTweenInFlight(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    ControlPlay* play = openMachine(engine);
    if (!play) {
        state.SkipWithError("no slot machine");
        return;
    }
    std::size_t tweens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play->spinsendSever();
        storeLongest();
        engine.frames(1);
        tweens = engine::Tween::activeCount();
        state.ResumeTiming();
        engine.frames(120, 1.0 / 60);
        state.PauseTiming();
        engine.advance(10);
        state.ResumeTiming();
    }
    state.counters["tweens"] = static_cast<double>(tweens);
    state.counters["frames"] = benchmark::Counter(120, benchmark::Counter::kIsIterationInvariantRate);
    closeMachine(engine);
}
BENCHMARK(BM_SlotFrameWithEveryReelTweenInFlight)->Unit(benchmark::kMillisecond);

void BM_SdlFrameSlotsMidSpin(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    engine::NetProbes::install(std::make_shared<engine::FakeNetProbes>());
    ClientScenes::registerAll();
    FlowPreview::registerScenes();
    engine::Scenes::load("preview-slots-spin");
    engine->advance(1.8);  // the answer came at 0.3 s: every reel runs
    engine->setTimeScale(0);
    bench_support::drawFrames(state, *engine);
    engine->setTimeScale(1);
    closeMachine(*engine);
}
BENCHMARK(BM_SdlFrameSlotsMidSpin)->Unit(benchmark::kMillisecond);

}  // namespace
