// A scripted Xoc Dia round on the manual clock, headless: the table scene opened on a nine-seat snapshot, the shake,
// every seat betting on all six doors (single bets and semicolon lists), a withdrawal, the reveal with its chips
// paid home or removed, the lights and the 3 s after it; every message through the table router. Time per round.
// And one SDL software frame at 1280x720 at the reveal, nine seats' chips on all six doors.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/DrawnFrames.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "lobby/LobbyScenes.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GameIds.h"
#include "table/scene/TableDemo.h"

namespace {

constexpr const char* ME = "me";
const std::vector<std::string> NAMES = {ME, "an", "binh", "chi", "dung", "em", "giang", "hoa", "khanh"};

std::string bet(const std::string& who, const std::string& doors, const std::string& amounts) {
    return JSONNode::object().add("evt", "bet").add("N", who).add("Num", doors).add("M", amounts).toChannelText();
}

// The round: each message with the seconds that pass before the next.
std::vector<std::pair<std::string, double>> round() {
    JSONNode list = JSONNode::array();
    for (const auto& name : NAMES)
        list.append(JSONNode::object().add("N", name).add("AG", 2000000).add("VIP", 1).add("isStart", true));
    JSONNode table = JSONNode::object().add("N", "B").add("M", 1000).add("Id", 7).add("S", 0).add("ArrP", list);
    std::vector<std::pair<std::string, double>> out = {
        {JSONNode::object().add("evt", "stable").add("data", table.toChannelText()).toChannelText(), 0.1},
        {R"({"evt":"startgame"})", 3.1}};
    for (const auto& name : NAMES) {
        out.push_back({bet(name, "1;2;3;", "20000;50000;3000;"), 0.05});
        out.push_back({bet(name, "4;5;6;", "1000;200000;40000;"), 0.05});
    }
    out.push_back({R"({"evt":"unbet","N":"khanh"})", 0.5});
    JSONNode results = JSONNode::array();
    for (const auto& name : NAMES) results.append(JSONNode::object().add("N", name).add("M", 70000).add("AG", 2070000));
    out.push_back({JSONNode::object().add("evt", "finish").add("result", 5).add("data", results.toChannelText()).toChannelText(), 3.2});
    return out;
}

void quiet() {
    Debug::setConsole([](Debug::Level, std::string_view, const engine::Node*) {});
}

void play(engine::Engine& engine, const std::vector<std::pair<std::string, double>>& messages, std::size_t count,
          int& frames) {
    for (std::size_t i = 0; i < count && i < messages.size(); ++i) {
        TableMessageRouter::inject(GAME_ID_XOCDIA, messages[i].first);
        const int n = static_cast<int>(messages[i].second / engine::Time::FIXED_DELTA);
        engine.frames(n, engine::Time::FIXED_DELTA);
        frames += n;
    }
}

void BM_XocDiaRoundHeadless(benchmark::State& state) {
    quiet();
    engine::Engine engine;
    LobbyScenes::registerAll();
    engine::Random::seed(26);
    const auto messages = round();
    int frames = 0;
    for (auto _ : state) {
        OfflineTable table;
        table.begin(GAME_ID_XOCDIA, ME);
        engine::Scenes::load(GameApplication::GAMESCENE);
        engine.frames(3, engine::Time::FIXED_DELTA);
        play(engine, messages, messages.size(), frames);
        engine::Scenes::load("TransitionScene");
        engine.frames(1, engine::Time::FIXED_DELTA);
        table.end();
    }
    state.counters["frames/round"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    Debug::setConsole(nullptr);
}
BENCHMARK(BM_XocDiaRoundHeadless)->Unit(benchmark::kMillisecond);

void BM_SdlFrameXocDiaReveal(benchmark::State& state) {
    quiet();
    auto backend = bench_support::offscreenBackend();
    if (!backend) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    engine::Engine engine(std::move(backend));
    LobbyScenes::registerAll();
    engine::Random::seed(26);
    OfflineTable table;
    table.begin(GAME_ID_XOCDIA, ME);
    engine::Scenes::load(GameApplication::GAMESCENE);
    engine.frames(3, engine::Time::FIXED_DELTA);
    // Everything up to the finish, without the withdrawal: every seat's chips on all six doors.
    auto messages = round();
    messages.erase(messages.end() - 2);
    int frames = 0;
    play(engine, messages, messages.size() - 1, frames);
    // The finish, 0.4 s in: the lid rising, the doors lit, the paid chips on their way.
    TableMessageRouter::inject(GAME_ID_XOCDIA, messages.back().first);
    engine.advance(0.4);
    engine.setTimeScale(0);
    bench_support::drawFrames(state, engine);
    engine.setTimeScale(1);
    engine::Scenes::load("TransitionScene");
    engine.frames(1);
    table.end();
    Debug::setConsole(nullptr);
}
BENCHMARK(BM_SdlFrameXocDiaReveal)->Unit(benchmark::kMillisecond);

}  // namespace
