// A scripted Chan hand on the manual clock, headless: the table scene on a four-seat snapshot, the deal of fifty
// cards to five piles and the user's fanned hand, the discards, draws and eats of a round, a chíu offer, the user's
// win with the declaration panel and the result; every message through the table router. Time per hand. One SDL
// software frame at 1280x720 at the deal's busiest moment (fifty cards in flight). The grouping of a 20-card hand.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "bench/support/ScriptedTable.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanDemo.h"
#include "games/chan/GameChan.h"
#include "games/chan/GameSceneChan.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/routing/TableMessageRouter.h"
#include "table/scene/TableDemo.h"

namespace {

constexpr float STEP = 0.35f;

void run(engine::Engine& engine, float seconds) {
    engine.frames(static_cast<int>(seconds / engine::Time::FIXED_DELTA), engine::Time::FIXED_DELTA);
}

void inject(const std::string& text) {
    TableMessageRouter::inject(GameType::CHAN, text);
}

// The table scene opened offline on the four seats, and the deal's message handed to it.
void dealTable(engine::Engine& engine, OfflineTable& table) {
    bench_support::openTable(engine, table, GameType::CHAN, ChanDemo::USER);
    for (const auto& text : ChanDemo::seating()) inject(text);
    inject(ChanDemo::deal());
}

void BM_ChanHandHeadless(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    ClientScenes::registerAll();
    for (auto _ : state) {
        OfflineTable table;
        dealTable(engine, table);
        run(engine, GameSceneChan::dealSeconds(18) + 0.2f);
        for (const auto& text : ChanDemo::play()) {
            inject(text);
            run(engine, STEP);
        }
        inject(ChanDemo::win());
        run(engine, 3);
        inject(JSONNode::object()
                   .add("evt", "kg")
                   .add("data", JSONNode::object()
                                    .add("N", ChanDemo::USER)
                                    .add("M", 8)
                                    .add("C", "Ù")
                                    .add("CE", "Xuông")
                                    .add("ArrMark", JSONNode::array().append(
                                                        JSONNode::object().add("N", ChanDemo::USER).add("A", 1300000)))
                                    .toChannelText())
                   .toChannelText());
        run(engine, 6.5f);
        bench_support::closeTable(engine, table);
    }
}
BENCHMARK(BM_ChanHandHeadless)->Unit(benchmark::kMillisecond);

void BM_SdlFrameChanDeal(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    ClientScenes::registerAll();
    OfflineTable table;
    dealTable(*engine, table);
    // Every card of the fifty has left and the last ones are still flying.
    engine->advance(1.6);
    engine->setTimeScale(0);
    bench_support::drawFrames(state, *engine);
    engine->setTimeScale(1);
    bench_support::closeTable(*engine, table);
}
BENCHMARK(BM_SdlFrameChanDeal)->Unit(benchmark::kMillisecond);

void BM_ChanGroupTwentyCards(benchmark::State& state) {
    GameChan::Cards hand;
    for (int code : {97, 1, 33, 65, 5, 37, 69, 9, 11, 12, 41, 17, 49, 21, 53, 25, 57, 29, 61, 2})
        hand.push_back(CardChanView::make(code));
    for (auto _ : state) benchmark::DoNotOptimize(GameChan::grouped(hand));
}
BENCHMARK(BM_ChanGroupTwentyCards);

}  // namespace
