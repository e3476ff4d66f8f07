// Dummy on the manual clock. BM_DummyHandHeadless: the developer scenes' hand, headless: the table scene opened on
// four seats, the deal with the head card, draws, discards, two lays with their bursts and lay effects, and the
// result through the short panel to the reopened gate; every message through the table router, every frame between
// drawn into the headless draw list; time per hand. The user's turn at its heaviest: a 52-card pool (a row of 32,
// a hand of 20) beside four seats of six laid melds, for the meld finder alone, the turn's whole refresh
// (kiemtrahaguiDummy: candidates, sendable cards, lowering and the panel) and the send choice of the 20-card hand.
// One SDL software frame at 1280x720 at the detailed finish panel.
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
#include "engine/widgets/Button.h"
#include "games/meld/DummyDemo.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/DummyMelds.h"
#include "games/meld/GameDummy.h"
#include "games/meld/GameSceneDummy.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/cards/CardPainter.h"
#include "table/model/GameIds.h"
#include "table/scene/TableDemo.h"

namespace {

// Past the 0.6 s a discard or a draw holds the next message; the deal lands in 1.6 s; the result's gate reopens
// after 5 s.
constexpr double PLAY_SECONDS = 0.7;
constexpr double DEAL_SECONDS = 1.6;
constexpr double RESULT_SECONDS = 5.5;
constexpr int POOL = 52, HAND = 20, SEATS = 4, MELDS_PER_SEAT = 6;

bench_support::Script hand() {
    const std::vector<std::string> messages = DummyDemo::hand();
    bench_support::Script script;
    for (std::size_t i = 0; i < messages.size(); ++i)
        script.push_back({messages[i], i == 1 ? DEAL_SECONDS : i == 0 ? 0.1 : PLAY_SECONDS});
    script.push_back({DummyDemo::result(), RESULT_SECONDS});
    return script;
}

void BM_DummyHandHeadless(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    engine::Engine engine;
    ClientScenes::registerAll();
    const bench_support::Script messages = hand();
    bench_support::playHands(state, engine, GameType::DUMMY, DummyDemo::USER, {&messages});
}
BENCHMARK(BM_DummyHandHeadless)->Unit(benchmark::kMillisecond);

// Six runs of three at each seat, of every suit and rank, the same faces as the pool's where they meet.
std::vector<std::vector<int>> laidMelds(int seat) {
    std::vector<std::vector<int>> melds;
    for (int m = 0; m < MELDS_PER_SEAT; ++m) {
        const int suit = m % 4 + 1;
        const int low = 2 + (seat * MELDS_PER_SEAT + m) % 10;
        std::vector<int> meld;
        for (int n = low; n < low + 3; ++n) meld.push_back(Card(suit, n).encode_dummy());
        melds.push_back(meld);
    }
    return melds;
}

DummyMelds::Table heaviestTable() {
    DummyMelds::Table table;
    for (int code = 1; code <= POOL; ++code)
        (code <= POOL - HAND ? table.row : table.hand).push_back(Card::decode_dummy(code));
    for (int seat = 0; seat < SEATS; ++seat)
        for (const auto& meld : laidMelds(seat)) {
            DummyMelds::Cards laid;
            for (int code : meld) laid.push_back(Card::decode_dummy(code));
            table.laid.push_back(laid);
        }
    table.userHasLaid = true;
    return table;
}

void BM_DummyMeldFinder52Cards(benchmark::State& state) {
    const DummyMelds::Table table = heaviestTable();
    DummyMelds::Cards pool = table.row;
    pool.insert(pool.end(), table.hand.begin(), table.hand.end());
    for (auto _ : state) benchmark::DoNotOptimize(DummyMelds::findMelds(pool));
}
BENCHMARK(BM_DummyMeldFinder52Cards)->Unit(benchmark::kMicrosecond);

// The table scene offline with the heaviest turn laid out: the user's 20 cards, the row of 32 and six melds at each
// of the four seats, as a rejoin rebuilds them.
class HeaviestTurn {
  public:
    explicit HeaviestTurn(engine::Engine& engine) : engine_(engine) {
        bench_support::openTable(engine, table_, GameType::DUMMY, DummyDemo::USER);
        TableMessageRouter::inject(GameType::DUMMY, DummyDemo::hand().front());
        engine.frames(2, engine::Time::FIXED_DELTA);
        game = Game::currentAs<GameDummy>();
        if (!game) return;
        JSONNode own = JSONNode::array(), row = JSONNode::array();
        for (int code = 1; code <= POOL; ++code) (code <= POOL - HAND ? row : own).append(code);
        game->rebuildOwnHand(own);
        game->rebuildRow(row, true);
        for (int seat = 0; seat < SEATS && seat < static_cast<int>(game->players.size()); ++seat) {
            JSONNode melds = JSONNode::array();
            for (const auto& meld : laidMelds(seat)) {
                JSONNode codes = JSONNode::array();
                for (int code : meld) codes.append(code);
                melds.append(std::move(codes));
            }
            game->rebuildMelds(*game->players[static_cast<std::size_t>(seat)], melds);
        }
    }
    ~HeaviestTurn() { bench_support::closeTable(engine_, table_); }
    HeaviestTurn(const HeaviestTurn&) = delete;
    HeaviestTurn& operator=(const HeaviestTurn&) = delete;

    std::shared_ptr<GameDummy> game;

  private:
    engine::Engine& engine_;
    OfflineTable table_;
};

// `step` once an iteration on the heaviest turn.
void onHeaviestTurn(benchmark::State& state, void (*step)(GameDummy&)) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    engine::Engine engine;
    ClientScenes::registerAll();
    HeaviestTurn turn(engine);
    if (!turn.game) {
        state.SkipWithError("the Dummy table did not open");
        return;
    }
    for (auto _ : state) step(*turn.game);
}

void BM_DummyTurnRefresh52CardPool(benchmark::State& state) {
    onHeaviestTurn(state, [](GameDummy& game) {
        game.kiemtrahaguiDummy(false, false);
        benchmark::DoNotOptimize(game.potentialPhom.size());
    });
}
BENCHMARK(BM_DummyTurnRefresh52CardPool)->Unit(benchmark::kMicrosecond);

void BM_DummySendChoice20CardHand(benchmark::State& state) {
    onHeaviestTurn(state, [](GameDummy& game) {
        game.chonguitudong_dummy(false);
        benchmark::DoNotOptimize(game.potentialGui.size());
    });
}
BENCHMARK(BM_DummySendChoice20CardHand)->Unit(benchmark::kMicrosecond);

void BM_SdlFrameDummyFinishPanel(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    ClientScenes::registerAll();
    OfflineTable table;
    bench_support::openTable(*engine, table, GameType::DUMMY, DummyDemo::USER);
    bench_support::play(*engine, GameType::DUMMY, hand());
    // The result has opened the short panel; its detail button shows the rows with their cards and badges.
    GameSceneDummy* scene = GameSceneDummy::current();
    DummyFinishView* shortPanel =
        scene && scene->dummyFunction ? scene->dummyFunction->finishViewControl.get() : nullptr;
    if (shortPanel && shortPanel->Detail) shortPanel->Detail->invoke();
    engine->setTimeScale(0);
    bench_support::drawFrames(state, *engine);
    engine->setTimeScale(1);
    bench_support::closeTable(*engine, table);
}
BENCHMARK(BM_SdlFrameDummyFinishPanel)->Unit(benchmark::kMillisecond);

}  // namespace
