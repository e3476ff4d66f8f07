// A benchmark program for the test of scripts/run-bench: one benchmark that always measures, and one that errors
// when FERRO_PROBE_ERROR is set, as a benchmark does when what it sets out to measure never happens.
#include <benchmark/benchmark.h>
#include <stdlib.h>

namespace {

void BM_ProbeMeasures(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sum += 1);
}

void BM_ProbeThatErrs(benchmark::State& state) {
    if (::getenv("FERRO_PROBE_ERROR")) state.SkipWithError("the probe was asked to err");
    for (auto _ : state) {
    }
}

BENCHMARK(BM_ProbeMeasures);
BENCHMARK(BM_ProbeThatErrs);

}  // namespace
