// `make bench` (scripts/run-bench) against a probe program: the figures are a report, but a benchmark that errors
// has measured nothing, and the run fails naming it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/Processes.h"

namespace {

#ifdef FERRO_BENCH_PROBE_BUILD
TEST(RunBenchTest, AnErroringBenchmarkFailsTheRunAndIsNamedWithItsError) {
    const std::vector<std::string> argv{"bash", std::string(FERRO_SOURCE_DIR) + "/scripts/run-bench",
                                        FERRO_BENCH_PROBE_BUILD, "--benchmark_min_time=0.001"};
    // The variable is dropped so that a value set in the developer's shell cannot make the run
    // meant to succeed fail.
    auto fine = e2e::run(argv, e2e::environmentWith({}, {"FERRO_PROBE_ERROR"}), 60000);
    EXPECT_EQ(fine.status, 0) << fine.output;
    EXPECT_NE(fine.output.find("BM_ProbeMeasures"), std::string::npos) << fine.output;
    EXPECT_EQ(fine.output.find("errored"), std::string::npos) << fine.output;

    auto erred = e2e::run(argv, e2e::environmentWith({"FERRO_PROBE_ERROR=1"}), 60000);
    EXPECT_EQ(erred.status, 1) << erred.output;
    EXPECT_NE(erred.output.find("run-bench: 1 benchmark(s) errored:"), std::string::npos) << erred.output;
    EXPECT_NE(erred.output.find("bench_probe: BM_ProbeThatErrs: the probe was asked to err"), std::string::npos)
        << erred.output;
    // The colon and space matter: the good benchmark's name may still appear among the figures,
    // but "name: " is the form in which an error is reported, as the check above shows.
    EXPECT_EQ(erred.output.find("BM_ProbeMeasures: "), std::string::npos) << "only the one that erred is named";
}
#else
// The same test name is kept in both builds, so a build without the probe reports it as skipped
// rather than lacking it.
TEST(RunBenchTest, AnErroringBenchmarkFailsTheRunAndIsNamedWithItsError) {
    GTEST_SKIP() << "a build without benchmarks (-DFERRO_BENCH=OFF) has no probe";
}
#endif

}  // namespace
