// A whole scripted Tien Len hand on the manual clock, headless: the table scene opened on a four-seat snapshot,
// the deal of thirteen cards, twelve plays and passes with a chop, the finish with its chips and the 3 s after it,
// every message through the table router and its handlers, every tween and layout step of the frames between,
// each frame drawn into the headless draw list. Time per hand; the messages are built once, outside the loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/QuietLog.h"
#include "bench/support/ScriptedTable.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "json/JSONNode.h"
#include "table/cards/CardPainter.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"

namespace {

constexpr const char* ME = "me";

std::string seats() {
    JSONNode list = JSONNode::array();
    for (const char* name : {"lan", ME, "minh", "hoa"})
        list.append(JSONNode::object().add("N", name).add("AG", 500000).add("VIP", 1).add("isStart", true));
    JSONNode table =
        JSONNode::object().add("N", "B").add("M", 1000).add("Id", 12).add("AG", 10).add("ArrP", std::move(list));
    return DemoMessages::withData("stable", table);
}

std::string dc(const char* who, std::initializer_list<int> cards, const char* next, int mc = 0) {
    return JSONNode::object()
        .add("evt", "dc")
        .add("Arr", DemoMessages::codes(cards))
        .add("N", who)
        .add("NN", next)
        .add("MC", mc)
        .toChannelText();
}

std::string cc(const char* who, const char* next) {
    return JSONNode::object().add("evt", "cc").add("N", who).add("NN", next).toChannelText();
}

bench_support::Script hand() {
    JSONNode results = JSONNode::array();
    results.append(JSONNode::object().add("N", "minh").add("M", 6000).add("V", 1).add("AG", 506000));
    for (const char* loser : {ME, "hoa", "lan"})
        results.append(JSONNode::object()
                           .add("N", loser)
                           .add("M", -2000)
                           .add("V", 2)
                           .add("AG", 498000)
                           .add("ArrCard", DemoMessages::codes({7, 21, 35})));
    return {{seats(), 0.1},
            {JSONNode::object()
                 .add("evt", "lc")
                 .add("Arr", DemoMessages::codes({1, 14, 28, 20, 33, 52, 3, 16, 29, 42, 8, 21, 34}))
                 .add("NName", ME)
                 .toChannelText(),
             1.8},
            {dc(ME, {1, 14}, "minh"), 0.5},
            {dc("minh", {5, 18}, "hoa"), 0.5},
            {cc("hoa", "lan"), 0.3},
            {dc("lan", {6, 19}, ME), 0.5},
            {dc(ME, {20, 33}, "minh"), 0.5},
            {cc("minh", "lan"), 0.3},
            {cc("lan", ME), 0.3},
            {dc(ME, {52}, "minh"), 0.5},
            {dc("minh", {4, 17, 30, 43}, "hoa", 2), 0.8},
            {cc("hoa", "lan"), 0.3},
            {cc("lan", ME), 0.3},
            {cc(ME, "minh"), 0.3},
            {DemoMessages::withData("finish", results), 3.2}};
}

void BM_TienLenHandHeadless(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    engine::Engine engine;
    ClientScenes::registerAll();
    const bench_support::Script messages = hand();
    bench_support::playHands(state, engine, GAME_ID_TIENLEN, ME, {&messages});
}
BENCHMARK(BM_TienLenHandHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
