// Filling the football live list from a 1,000-match reply: the JSON read into the match record, and the rows
// in view bound from it in the next frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "minigames/football/BongDaLive.h"
#include "ui/ListView.h"

namespace {

std::string thousandMatches() {
    std::string body = "[";
    for (int i = 0; i < 1000; ++i) {
        if (i) body += ",";
        body += R"({"Id":)" + std::to_string(1000 + i) + R"(,"De":"Câu lạc bộ )" + std::to_string(i) +
                R"( - Đội khách )" + std::to_string(i) + R"(","T":"/Date()" +
                std::to_string(1797656400000LL + i * 60000LL) + R"(+0700)/","W":1.85,"D":3.2,"L":2.1,"R":)" +
                std::to_string(i % 4) + "}";
    }
    return body + "]";
}

void BM_FootballList1000MatchesFromJson(benchmark::State& state) {
    engine::Engine engine;
    engine::Node& panel = engine::Node::create("bongda_live");
    panel.transform().setSize({1220, 520});
    BongDaLive& live = BongDaLive::make(panel);
    live.itemList->transform().setSize({1160, 460});
    const std::string body = thousandMatches();
    engine.frames(2);
    for (auto _ : state) {
        live.onList(body);
        engine.frames(1);
    }
    state.counters["matches"] = double(live.matches.size());
    state.counters["rowNodes"] = double(live.list->nodeCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_FootballList1000MatchesFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace
