// The heap a table keeps after rejoins, headless on the manual clock: the table scene seated and dealt, then the
// server's rejoin ("rjtable") of the same hand handed to it once, or a hundred times. A rebuilt table keeps
// nothing of the one it replaced, so the heap in use after a hundred rejoins is where one left it; the counters give
// the bytes in use after the first rejoin and what the later ones added. Tien Len, Ta La, Dummy and Chan, whose
// rejoins rebuild the open table.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/QuietLog.h"
#include "bench/support/ScriptedTable.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "session/GameType.h"
#include "session/routing/TableMessageRouter.h"
#include "table/scene/TableDemo.h"

namespace {

// Single quotes stand for double quotes below.
std::string q(std::string text) {
    std::replace(text.begin(), text.end(), '\'', '"');
    return text;
}

const std::string SEATS =
    "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[{'N':'me','AG':500000,'isStart':true},"
    "{'N':'lan','AG':400000,'isStart':true},{'N':'minh','AG':300000,'isStart':true}]}";

// A message whose "data" is the given document, as JSON text.
std::string withData(const std::string& evt, const std::string& data) {
    std::string escaped;
    for (char c : q(data)) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    return "{\"evt\":\"" + evt + "\",\"data\":\"" + escaped + "\"}";
}

std::string rejoin(const std::string& seats, const std::string& more) {
    return withData("rjtable", "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[" + seats + "]" + more + "}");
}

struct Table {
    int gameId;
    std::string deal;
    std::string rejoin;
};

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {GameType::TIENLEN, q("{'evt':'lc','Arr':[1,14,27,40,2,15,28,41,3,16,29,42,5],'NName':'lan'}"),
         rejoin(
             "{'N':'me','AG':500000,'Arr':[1,14,27,40,2,15,28,41,3,16,29,42,5]},{'N':'lan','AG':400000,'Arr':[0,0,0,0,"
             "0,0,0,0,0,0,0,0]},{'N':'minh','AG':300000,'Arr':[0,0,0,0,0,0,0,0,0,0,0,0,0]}",
             ",'LC':[6],'CN':'minh','CT':17")},
        {GameType::TALA, q("{'evt':'lc','Arr':[1,14,27,40,2,15,28,41,3],'NName':'lan'}"),
         rejoin(
             "{'N':'me','AG':500000,'Arr':[1,14,27,40,2,15,28,41,3],'ArrD':[],'ArrH':[]},{'N':'lan','AG':400000,'Arr':"
             "[0,0,0,0,0,0,0,0,0],'ArrD':[6],'ArrH':[]},{'N':'minh','AG':300000,'Arr':[0,0,0,0,0,0],'ArrD':[7],'ArrH':"
             "[[20,33,46]]}",
             ",'CN':'me','CT':17")},
        {GameType::DUMMY, q("{'evt':'lc','Arr':[1,14,27,40,2,15,28],'NName':'lan'}"),
         rejoin("{'N':'me','AG':500000,'Arr':[1,40,114,27,2,15,28],'ArrH':[]},{'N':'lan','AG':400000,'Arr':[0,0,0,0],"
                "'ArrH':[[5,18,31]]},{'N':'minh','AG':300000,'Arr':[0,0,0,0,0,0,0],'ArrH':[]}",
                ",'ArrD':[145,38,12],'CN':'me','CT':17")},
        {GameType::CHAN,
         q("{'evt':'lc','N':'lan','NN':'lan','C':54,'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,69,97]}"),
         rejoin("{'N':'me','AG':500000,'ArrD':[],'ArrH':[],'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,69,"
                "97]},{'N':'lan','AG':400000,'ArrD':[],'ArrH':[]},{'N':'minh','AG':300000,'ArrD':[86],'ArrH':[]}",
                ",'G':0,'F':0,'CN':'minh','CA':0,'CT':12")},
    };
    return all;
}

double heapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

void run(engine::Engine& engine, float seconds) {
    engine.frames(static_cast<int>(seconds / engine::Time::FIXED_DELTA), engine::Time::FIXED_DELTA);
}

// The table of `tables()` at `index`; range(0): how many rejoins.
void BM_RejoinHeap(benchmark::State& state, std::size_t index) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    ClientScenes::registerAll();
    const Table& t = tables()[index];
    double afterOne = 0, added = 0;
    for (auto _ : state) {
        OfflineTable table;
        bench_support::openTable(engine, table, t.gameId, "me");
        TableMessageRouter::inject(t.gameId, withData("stable", SEATS));
        run(engine, 0.1f);
        TableMessageRouter::inject(t.gameId, t.deal);
        run(engine, 8);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            TableMessageRouter::inject(t.gameId, t.rejoin);
            run(engine, 1);
            if (i == 0) {
                malloc_trim(0);
                afterOne = heapInUse();
            }
        }
        malloc_trim(0);
        added = heapInUse() - afterOne;
        bench_support::closeTable(engine, table);
    }
    state.counters["heap after one rejoin (bytes)"] = afterOne;
    state.counters["added by the later rejoins (bytes)"] = added;
}
#define REJOINS(name, index)                      \
    BENCHMARK_CAPTURE(BM_RejoinHeap, name, index) \
        ->ArgName("rejoins")                      \
        ->Arg(1)                                  \
        ->Arg(100)                                \
        ->Iterations(1)                           \
        ->Unit(benchmark::kMillisecond)
REJOINS(TienLen, 0);
REJOINS(TaLa, 1);
REJOINS(Dummy, 2);
REJOINS(Chan, 3);

}  // namespace
