// The roulette table's costs: rebuilding a chip stack at the high ladder with large amounts, playing a whole
// spin back (the ball's path, its sounds and the turning wheel), one SDL software frame at 1280 x 720 of the
// table under the camera with the tilted, turning wheel and the ball, and the spin of the developer scene as a
// window draws it (changed areas, frame by frame); and the ball path recorder's costs: one physics step of the
// ball in the wheel scene, and a whole recording.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/records/RouletteEventSink.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "engine/widgets/AudioSource.h"
#include "lobby/FlowPreview.h"
#include "roulette/Ball.h"
#include "roulette/BetHandle.h"
#include "roulette/ChipStore.h"
#include "roulette/Path.h"
#include "roulette/RecordingWheel.h"
#include "roulette/RouletteTable.h"
#include "roulette/TableFrame.h"
#include "roulette/Wheel.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

using namespace Roulette;

void BM_ChipStackRebuildHighLadder(benchmark::State& state) {
    engine::Engine engine;
    auto& table = engine::Node::create("Table");
    auto& cells = table.addChild("Cells");
    auto& cell = cells.addChild("Cell_17");
    cell.add<BetHandle>().Values = {17};
    auto& store = table.addChild("ChipStore").add<ChipStore>();
    store.CellParent = engine::Ref<engine::Node>(cells);
    store.space = engine::Ref<engine::Node>(table);
    store.chipTemplate = &RouletteTable::chip;
    const int values[] = {100, 500, 1000, 5000, 10000};
    for (int i = 0; i < 5; ++i) store.unitInfo[static_cast<std::size_t>(i)].value = values[i];
    engine.frames(1);
    int amount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        store.dict["Cell_17"] = amount;
        store.displayChipInCell("Cell_17");
        engine.frames(1);  // the chips taken down go at the end of the frame
    }
}
BENCHMARK(BM_ChipStackRebuildHighLadder)->Arg(15'600)->Arg(395'600)->Arg(9'999'900)->Unit(benchmark::kMicrosecond);

void BM_SpinPlayback(benchmark::State& state) {
    engine::Engine engine;
    auto& table = engine::Node::create("Table");
    auto& wheelNode = table.addChild("Wheel");
    auto& wheel = wheelNode.add<Wheel>();
    auto& ballNode = table.addChild("Ball");
    ballNode.add<engine::AudioSource>();
    auto& ball = ballNode.add<Ball>();
    ball.wheel = engine::Ref<Wheel>(wheel);
    ball.space = engine::Ref<engine::Node>(table);
    ball.dicts = {{"round", "r"}, {"Diamond", "d"}, {"poly", "p"}, {"wood", "w"}, {"receiver", "x"}};
    engine.frames(1);
    int number = 0;
    for (auto _ : state) {
        ball.spinRun(number, 6);
        engine.advance(StaticPath::getPath(6).timeSpin() + 0.05, engine::Time::FIXED_DELTA);
        number = (number + 1) % 37;
    }
}
BENCHMARK(BM_SpinPlayback)->Unit(benchmark::kMillisecond);

// A whole frame of the table: update, draw-list walk and the software renderer, while the wheel turns.
void BM_SdlFrameRouletteTable(benchmark::State& state) {
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    GameApplication::user().ag = 1'250'000;
    auto connection = ServerClient::create();
    connection->setOnConnecting(true);
    GameApplication::setConnection(connection);
    RouletteTable::build();
    engine->frames(2);
    if (engine::Node* cell = engine::Node::find("Cell_17")) {
        EventSink::onCellClick(cell);
        EventSink::onCellClick(cell);
    }
    EventSink::onSendSpin();
    EventSink::onSpin(17, 1, 1'000'000);
    engine->frames(60);  // the camera on its way to the wheel, the ball on the track
    for (auto _ : state) engine->frames(1);
    GameApplication::setConnection(nullptr);
}
BENCHMARK(BM_SdlFrameRouletteTable)->Unit(benchmark::kMillisecond);

// The developer scene "preview-roulette-spin" as a window draws it: changed areas, 1280 x 720, its first twelve
// seconds frame by frame on the manual clock (the camera's glide to the wheel, the spin, the glide back). The time
// is a whole spin's; the counters are the milliseconds a frame of the glides (frames 60-124 and 560-624, where the
// camera moves and the whole table is drawn anew), of the spin between them (150-539), of the table once the result
// panel has slid in over the turning wheel (660-719), and the longest frame.
void BM_SdlRouletteSpin(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    constexpr int FRAMES = 720;
    const auto glide = [](int i) { return (i >= 60 && i < 125) || (i >= 560 && i < 625); };
    const auto steady = [](int i) { return i >= 150 && i < 540; };
    const auto panel = [](int i) { return i >= 660 && i < 720; };
    double glideMs = 0, steadyMs = 0, panelMs = 0, longest = 0;
    int glides = 0, steadies = 0, panels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = bench_support::offscreenEngine(state, true);
        if (!engine) return;
        FlowPreview::registerScenes();
        engine::Scenes::load("preview-roulette-spin");
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine->frames(1);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            if (glide(i)) glideMs += ms, ++glides;
            if (steady(i)) steadyMs += ms, ++steadies;
            if (panel(i)) panelMs += ms, ++panels;
        }
        state.PauseTiming();
        engine::Scenes::load("TransitionScene");
        engine->frames(1);
        engine.reset();
        GameApplication::setConnection(nullptr);
        state.ResumeTiming();
    }
    state.counters["glide_ms"] = glides ? glideMs / glides : 0;
    state.counters["spin_ms"] = steadies ? steadyMs / steadies : 0;
    state.counters["panel_ms"] = panels ? panelMs / panels : 0;
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_SdlRouletteSpin)->Iterations(5)->Unit(benchmark::kMillisecond);

// The ball among the turning pockets: every shape of the wheel scene is tested in each of the step's sub-steps.
void BM_RecordingWheelPhysicsStep(benchmark::State& state) {
    engine::PhysicsWorld world;
    world.shapes = RecordingWheel::shapes();
    world.body.isKinematic = false;
    world.body.radius = RecordingWheel::BALL_RADIUS;
    world.turntableSpeed = -60;
    for (auto _ : state) {
        world.body.position = {11.4f, 66.9f, 0};
        world.body.velocity = {0, 0, 5};
        world.turntableYaw -= 60 * 0.02f;
        world.step(0.02f);
        benchmark::DoNotOptimize(world.body.position);
    }
    state.counters["shapes"] = static_cast<double>(world.shapes.size());
}
BENCHMARK(BM_RecordingWheelPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BallRecording(benchmark::State& state) {
    engine::Engine engine;
    Recording rec;
    rec.release = 100;
    std::size_t points = 0;
    for (auto _ : state) points = rec.record(engine).points.size();
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_BallRecording)->Unit(benchmark::kMillisecond);

}  // namespace
