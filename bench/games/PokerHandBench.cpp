// A scripted nine-seat Poker hand on the manual clock, headless: the table scene opened on a nine-seat snapshot,
// the deal with its tilted cards and the blinds from the dealer, every seat calling before the flop, a raise and
// its calls and folds on the flop, checks on the turn and the river, each street's markers gathered into the pot,
// the finish paying two winners and the 3 s after it; every message through the table router. Time per hand; the
// messages are built once, outside the loop. And one SDL software frame at 1280x720 while the nine markers of the
// first street fly to the pot.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "bench/support/ScriptedTable.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/cards/CardPainter.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/TableDemo.h"

namespace {

constexpr const char* ME = "me";
const std::vector<std::string> NAMES = {"an", "binh", ME, "chi", "dung", "em", "giang", "hoa", "khanh"};
constexpr int STAKE = 1000;

using bench_support::Script;

std::string move(const char* evt, const std::string& who, const std::string& next, long long total) {
    return JSONNode::object()
        .add("evt", evt)
        .add("N", who)
        .add("NN", next)
        .add("AG", total)
        .add("TotalAG", 0)
        .toChannelText();
}

std::string street(const char* board) {
    return JSONNode::object().add("evt", "cc").add("data", board).toChannelText();
}

const std::string& after(std::size_t seat) {
    return NAMES[(seat + 1) % NAMES.size()];
}

// The hand up to the flop's gathering: each message with the seconds that pass before the next. The dealer is
// "an" (seat 0): "binh" posts the small blind, the user the big blind, "chi" opens.
Script toTheFlop() {
    JSONNode list = JSONNode::array();
    for (const auto& name : NAMES)
        list.append(JSONNode::object().add("N", name).add("AG", 2000000).add("VIP", 1).add("isStart", true));
    JSONNode table = JSONNode::object().add("N", "B").add("M", STAKE).add("Id", 9).add("AG", 10).add("ArrP", list);
    Script out = {{DemoMessages::withData("stable", table), 0.1},
                  {JSONNode::object().add("evt", "lc").add("Arr", "[1, 27]").add("Dealer", "an").toChannelText(), 0.2}};
    // Everyone calls the big blind; the user checks on it and names the first seat after the dealer.
    for (std::size_t k = 3; k < NAMES.size() + 2; ++k) {
        const std::size_t seat = k % NAMES.size();
        const bool last = seat == 2;
        out.push_back({move("bm", NAMES[seat], last ? "binh" : after(seat), 2 * STAKE), 0.3});
    }
    out.push_back({street("[14, 40, 5]"), 0.9});
    return out;
}

// The rest: a raise on the flop, calls and two folds, the turn and the river checked round, two winners.
Script fromTheFlop() {
    Script out;
    out.push_back({move("bm", "binh", ME, 7 * STAKE), 0.3});
    for (std::size_t seat = 2; seat < NAMES.size(); ++seat) {
        const bool folds = seat == 4 || seat == 6;
        out.push_back({move(folds ? "bd" : "bm", NAMES[seat], after(seat), folds ? 2 * STAKE : 7 * STAKE), 0.3});
    }
    out.push_back({move("bm", "an", "binh", 7 * STAKE), 0.3});
    for (const char* board : {"[14, 40, 5, 22]", "[14, 40, 5, 22, 35]"}) {
        out.push_back({street(board), 1.5});
        for (std::size_t seat = 1; seat <= NAMES.size(); ++seat) {
            const std::size_t s = seat % NAMES.size();
            if (s == 4 || s == 6) continue;
            const bool river = std::string_view(board).size() > 16;  // five cards: nothing follows
            out.push_back({move("bm", NAMES[s], s == 0 ? (river ? "" : "binh") : after(s), 7 * STAKE), 0.3});
        }
    }
    JSONNode results = JSONNode::array();
    for (std::size_t seat = 0; seat < NAMES.size(); ++seat) {
        const bool wins = seat == 2 || seat == 7;
        const long long lost = seat == 4 || seat == 6 ? 2 * STAKE : 7 * STAKE;
        results.append(JSONNode::object()
                           .add("N", NAMES[seat])
                           .add("M", wins ? 24 * STAKE : -lost)
                           .add("AG", wins ? 2024000 : 2000000 - lost)
                           .add("ArrCard", JSONNode::parse("[3, 9]").node())
                           .add("ArrWin", JSONNode::parse(wins ? "[1, 14, 27, 40, 5]" : "[]").node())
                           .add("S", wins ? 3 : 1));
    }
    out.push_back({DemoMessages::withData("finish", results), 3.2});
    return out;
}

void BM_PokerHandHeadless(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    engine::Engine engine;
    ClientScenes::registerAll();
    const Script first = toTheFlop(), rest = fromTheFlop();
    bench_support::playHands(state, engine, GAME_ID_POKER, ME, {&first, &rest});
}
BENCHMARK(BM_PokerHandHeadless)->Unit(benchmark::kMillisecond);

void BM_SdlFramePokerGather(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    engine::Subscription cards = CardPainter::install();
    ClientScenes::registerAll();
    OfflineTable table;
    bench_support::openTable(*engine, table, GAME_ID_POKER, ME);
    // Up to the flop, then 0.3 s into the gathering: nine markers on their way to the pot.
    Script messages = toTheFlop();
    const std::string flop = messages.back().first;
    messages.pop_back();
    bench_support::play(*engine, GAME_ID_POKER, messages);
    TableMessageRouter::inject(GAME_ID_POKER, flop);
    engine->advance(0.8 + 0.3);
    engine->setTimeScale(0);
    bench_support::drawFrames(state, *engine);
    engine->setTimeScale(1);
    bench_support::closeTable(*engine, table);
}
BENCHMARK(BM_SdlFramePokerGather)->Unit(benchmark::kMillisecond);

}  // namespace
