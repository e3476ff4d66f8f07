// A scripted Xoc Dia round on the manual clock, headless: the table scene opened on a nine-seat snapshot, the shake,
// every seat betting on all six doors (single bets and semicolon lists), a withdrawal, the reveal with its chips
// paid home or removed, the lights and the 3 s after it; every message through the table router. Time per round.
// And one SDL software frame at 1280x720 at the reveal, nine seats' chips on all six doors.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "bench/support/ScriptedTable.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/TableDemo.h"

namespace {

constexpr const char* ME = "me";
const std::vector<std::string> NAMES = {ME, "an", "binh", "chi", "dung", "em", "giang", "hoa", "khanh"};

std::string bet(const std::string& who, const std::string& doors, const std::string& amounts) {
    return JSONNode::object().add("evt", "bet").add("N", who).add("Num", doors).add("M", amounts).toChannelText();
}

bench_support::Script round() {
    JSONNode list = JSONNode::array();
    for (const auto& name : NAMES)
        list.append(JSONNode::object().add("N", name).add("AG", 2000000).add("VIP", 1).add("isStart", true));
    JSONNode table = JSONNode::object().add("N", "B").add("M", 1000).add("Id", 7).add("S", 0).add("ArrP", list);
    bench_support::Script out = {{DemoMessages::withData("stable", table), 0.1}, {R"({"evt":"startgame"})", 3.1}};
    for (const auto& name : NAMES) {
        out.push_back({bet(name, "1;2;3;", "20000;50000;3000;"), 0.05});
        out.push_back({bet(name, "4;5;6;", "1000;200000;40000;"), 0.05});
    }
    out.push_back({R"({"evt":"unbet","N":"khanh"})", 0.5});
    JSONNode results = JSONNode::array();
    for (const auto& name : NAMES) results.append(JSONNode::object().add("N", name).add("M", 70000).add("AG", 2070000));
    out.push_back(
        {JSONNode::object().add("evt", "finish").add("result", 5).add("data", results.toChannelText()).toChannelText(),
         3.2});
    return out;
}

void BM_XocDiaRoundHeadless(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    ClientScenes::registerAll();
    engine::Random::seed(26);
    const bench_support::Script messages = round();
    bench_support::playHands(state, engine, GameType::XOCDIA, ME, {&messages}, "frames/round");
}
BENCHMARK(BM_XocDiaRoundHeadless)->Unit(benchmark::kMillisecond);

void BM_SdlFrameXocDiaReveal(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    ClientScenes::registerAll();
    engine::Random::seed(26);
    OfflineTable table;
    bench_support::openTable(*engine, table, GameType::XOCDIA, ME);
    // Everything up to the finish, without the withdrawal: every seat's chips on all six doors.
    auto messages = round();
    messages.erase(messages.end() - 2);
    bench_support::play(*engine, GameType::XOCDIA, messages, messages.size() - 1);
    // The finish, 0.4 s in: the lid rising, the doors lit, the paid chips on their way.
    TableMessageRouter::inject(GameType::XOCDIA, messages.back().first);
    engine->advance(0.4);
    engine->setTimeScale(0);
    bench_support::drawFrames(state, *engine);
    engine->setTimeScale(1);
    bench_support::closeTable(*engine, table);
}
BENCHMARK(BM_SdlFrameXocDiaReveal)->Unit(benchmark::kMillisecond);

}  // namespace
