// The Mau Binh showdown: a four-seat hand's whole timeline on the manual clock (the deal, its gate, the finish with
// two regular hands compared row by row, a fouled and a special hand shown whole, the popup, to the end of the
// 13 s), and one SDL software frame at 1280 x 720 at its busiest moment (the developer scene binh-showdown frozen
// 6.2 s into the showdown: the back rows with their names, the middle rows' amounts, two whole hands).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/NetProbes.h"
#include "engine/widgets/Image.h"
#include "games/maubinh/BinhDemo.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"
#include "table/cards/CardPainter.h"
#include "table/model/Game.h"
#include "table/model/GameIds.h"
#include "table/model/TableGames.h"
#include "table/rules/Card.h"

namespace {

void BM_BinhShowdownTimeline(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    engine::NetProbes::install(std::make_shared<engine::FakeNetProbes>());
    const bool debug = GameApplication::DEBUG_ON;
    GameApplication::DEBUG_ON = true;
    ClientScenes::registerAll();
    engine::Subscription games = TableGames::install();
    User& user = GameApplication::user();
    user.updateData(1001, 1'250'000, BinhDemo::USER, 0);
    user.setInGameName("");
    auto connection = ServerClient::create();
    connection->gameId = GAME_ID_BINH;
    GameApplication::setConnection(connection);
    GameApplication::setGame(nullptr);
    engine::Scenes::load(GameApplication::GAMESCENE);
    engine.frames(5, engine::Time::FIXED_DELTA);
    for (const auto& text : BinhDemo::table()) TableMessageRouter::inject(GAME_ID_BINH, text);
    const auto finish = BinhDemo::afterDeal(BinhDemo::Kind::Showdown);
    for (auto _ : state) {
        TableMessageRouter::inject(GAME_ID_BINH, BinhDemo::deal());
        engine.advance(1.1, engine::Time::FIXED_DELTA);
        for (const auto& text : finish) TableMessageRouter::inject(GAME_ID_BINH, text);
        engine.advance(13.5, engine::Time::FIXED_DELTA);
    }
    state.counters["seats"] = Game::current() ? static_cast<double>(Game::current()->players.size()) : 0;
    engine::Scenes::load("TransitionScene");
    engine.frames(1);
    GameApplication::setGame(nullptr);
    GameApplication::setConnection(nullptr);
    GameApplication::DEBUG_ON = debug;
    engine::NetProbes::install(nullptr);
}
BENCHMARK(BM_BinhShowdownTimeline)->Unit(benchmark::kMillisecond);

void BM_SdlFrameBinhShowdown(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    ClientScenes::registerAll();
    engine::Scenes::load("binh-showdown");
    // The demo deals at once and finishes 1.2 s later: 6.2 s into the showdown, then the clock stands still.
    engine->advance(7.45);
    engine->setTimeScale(0);
    bench_support::drawFrames(state, *engine);
    engine->setTimeScale(1);
    engine::Scenes::load("TransitionScene");
    engine->frames(1);
}
BENCHMARK(BM_SdlFrameBinhShowdown)->Unit(benchmark::kMillisecond);

}  // namespace
