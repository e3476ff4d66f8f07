// Ta La on the manual clock, headless. BM_TalaHandHeadless: a scripted hand, the table scene opened on a rebuilt
// four-seat table in the lay phase (melds, discards and eaten cards at every seat), a draw, the user's meld, a
// send in two passes, discards, the finish with its chips and the 3 s after it; every message through the table
// router, every frame between drawn into the headless draw list; time per hand. BM_TalaSendWorst: one send at its
// worst, ten cards that fit none of the receiver's four melds, walked in all eight passes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/QuietLog.h"
#include "bench/support/ScriptedTable.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "games/meld/MeldSeat.h"
#include "games/meld/TalaDemo.h"
#include "json/JSONNode.h"
#include "table/cards/CardPainter.h"
#include "table/model/Game.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/TableDemo.h"
#include "table/seats/Player.h"

namespace {

const char* const ME = TalaDemo::USER;

std::string table(JSONNode message) {
    return message.toChannelText();
}

std::string dc(const char* who, int code, const char* next) {
    return table(JSONNode::object().add("evt", "dc").add("C", code).add("A", 0).add("N", who).add("NN", next));
}

// The hand after the demo's rebuild.
bench_support::Script hand() {
    bench_support::Script out;
    for (const auto& text : TalaDemo::layPhase()) out.push_back({text, 0.5});
    JSONNode sends = JSONNode::array();
    sends.append(JSONNode::object().add("N", "Quốc Bảo").add("Arr", DemoMessages::codes({34, 33})));
    out.push_back({table(JSONNode::object().add("evt", "gc").add("N", ME).add("Arr", std::move(sends))), 0.5});
    out.push_back({dc(ME, 25, "Quốc Bảo"), 0.5});
    out.push_back({table(JSONNode::object().add("evt", "bc").add("C", 0).add("N", "Quốc Bảo")), 0.5});
    out.push_back({dc("Quốc Bảo", 1, "Lan Anh"), 0.5});
    JSONNode results = JSONNode::array();
    results.append(JSONNode::object().add("N", ME).add("M", 6000).add("V", 1).add("AG", 1256000).add("D", 1));
    for (const char* loser : {"Quốc Bảo", "Lan Anh", "Thu Hà"})
        results.append(JSONNode::object()
                           .add("N", loser)
                           .add("M", -2000)
                           .add("V", 2)
                           .add("AG", 498000)
                           .add("D", 0)
                           .add("ArrCard", DemoMessages::codes({2, 17, 46})));
    out.push_back({DemoMessages::withData("finish", results), 3.2});
    return out;
}

void BM_TalaHandHeadless(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    engine::Engine engine;
    ClientScenes::registerAll();
    const bench_support::Script messages = hand();
    bench_support::playHands(state, engine, GameType::TALA, ME, {&messages});
}
BENCHMARK(BM_TalaHandHeadless)->Unit(benchmark::kMillisecond);

void BM_TalaSendWorst(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    OfflineTable offline;
    offline.begin(GameType::TALA, ME);
    auto game = Game::current();
    auto sender = game->addPlayer("lan", 500000, 0, 1, true, 0, "", "");
    auto minh = game->addPlayer("minh", 500000, 0, 1, true, 0, "", "");
    MeldSeating* receiver = MeldSeats::of(minh.get());
    // Four runs of hearts and diamonds no sent card extends.
    const std::vector<std::vector<int>> melds = {{41, 42, 43}, {47, 48, 49}, {28, 29, 30}, {34, 35, 36}};
    for (const auto& meld : melds) {
        CardList laid;
        for (int code : meld) laid.push_back(CardView::make(Card::decode_tala(code)));
        receiver->listphomha.push_back(laid);
    }
    CardList sent;
    for (int code : {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}) sent.push_back(CardView::make(Card::decode_tala(code)));
    for (auto _ : state) {
        sender->guibaiTaLa("minh", sent);
        benchmark::DoNotOptimize(receiver->listphomha.size());
    }
    offline.end();
}
BENCHMARK(BM_TalaSendWorst)->Unit(benchmark::kMicrosecond);

}  // namespace
